#pragma once

#include <httplib.h>

class Chaos;
class Faults;
class RequestLog;
class State;

// "/admin/..." endpoints through which tests steer the service: reset, faults, chaos,
// request log.
void addAdminRoutes(httplib::Server &server, State &state, Faults &faults, Chaos &chaos, RequestLog &log);
