#pragma once

// One file per area of the "/api/" endpoints; main() adds them all.
class Api;

void addAccountRoutes(Api &api);
void addSettingsRoutes(Api &api);
void addFavouriteRoutes(Api &api);
void addChannelRoutes(Api &api);
void addFootballRoutes(Api &api);
void addHighlightRoutes(Api &api);
void addLogoRoutes(Api &api);
void addSerieRoutes(Api &api);
void addSerieArtRoutes(Api &api);
void addWatchedRoutes(Api &api);
void addMovieRoutes(Api &api);
void addPosterRoutes(Api &api);
void addAdRoutes(Api &api);
