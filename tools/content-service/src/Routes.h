#pragma once

// One file per area of the "/api/" endpoints; main() adds them all.
class Api;

void addAccountRoutes(Api &api);
void addSettingsRoutes(Api &api);
void addFavouriteRoutes(Api &api);
