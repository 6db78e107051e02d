#pragma once

#include "HighlightRecord.h"

#include <QCoroTask>

class ApiClient;

// Football highlights: only the service's first page is ever asked for.
class Highlights
{
public:
    explicit Highlights(ApiClient &api);

    // The highlights on HTTP 200 with "status" "success"; empty otherwise, and a failed
    // request is logged.
    QCoro::Task<QList<HighlightRecord>> fetchHighlights();

private:
    ApiClient &m_api;
};
