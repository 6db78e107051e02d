#pragma once

#include <httplib.h>

class Faults;
class RequestLog;
class State;

// "/admin/..." endpoints through which tests steer the service: reset, faults, request log.
void addAdminRoutes(httplib::Server &server, State &state, Faults &faults, RequestLog &log);
