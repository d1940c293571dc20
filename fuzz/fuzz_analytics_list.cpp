// Stored analytics record lists: any stored text loads or is refused; what
// the queue then stores is JSON that reads back as as many records. (Text
// that is not UTF-8 inside a record is written back escaped, so the bytes
// of such a record may change.)
#include "fuzz/FuzzInput.h"
#include "game/analytics/AnalyticsJson.h"
#include "game/analytics/AnalyticsRecordQueue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AnalyticsRecordQueue queue;
    size_t dropped = 0;
    if (!queue.load(fuzzing::text(data, size), dropped)) return 0;
    Json::Value record(Json::objectValue);
    record["id"] = "1";
    queue.push(record);
    Json::Value reread;
    fuzzing::require(AnalyticsJson::parseRecordList(queue.storedText(), reread));
    fuzzing::require(reread.size() == queue.list().size());
    fuzzing::require(queue.size() <= AnalyticsRecordQueue::kMaxRecords);
    return 0;
}
