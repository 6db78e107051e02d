/*
 * Builds the highlight cards from the list nested in a page object, passing over items that are
 * not objects and reading every value, scores included, as text.
 */
#include "HighlightRecord.h"

#include "RecordFields.h"

QList<HighlightRecord> highlightRecordsFrom(const QJsonValue &data)
{
    QList<HighlightRecord> highlights;
    // Ten texts filled by position: a swapped pair would still compile.
    for (const QJsonObject &record : pageObjectsIn(data))
        highlights.append({textField(record, "team1"), textField(record, "team2"), textField(record, "team1_logo"),
                           textField(record, "team2_logo"), textField(record, "team1_score"),
                           textField(record, "team2_score"), textField(record, "leagues"),
                           textField(record, "source_type"), textField(record, "source_url"),
                           textField(record, "header")});
    return highlights;
}
