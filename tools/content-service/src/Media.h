#pragma once

#include <httplib.h>

#include <filesystem>

class Chaos;
class Faults;
class State;
class RequestLog;

// Serves the files of dir below "/media/". Faults and chaos apply there as on "/api/", and paths
// named by the fixtures' media rules need their request header (a protected stream).
// False when dir cannot be served.
bool addMediaRoutes(httplib::Server &server, const std::filesystem::path &dir, State &state, Faults &faults,
                    Chaos &chaos, RequestLog &log);
