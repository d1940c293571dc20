#pragma once
// The records of one analytics category, in push order, with the exact text
// local storage holds for them: jsoncpp's compact form of the array (one
// line, members in byte order, a newline at the end), or "" for none.
//
// A push appends the record's text to the stored text instead of writing
// the whole array anew, so it costs the same however many records wait.
// At most kMaxRecords wait; beyond that the oldest is dropped.
//
// Reports: records not yet carried by a report in flight are marked with
// the report's number when it is sent; when it fails they are unmarked and
// go with the next report, when it is accepted they are removed.
#include <json/json.h>

#include <cstddef>
#include <deque>
#include <string>

class AnalyticsRecordQueue {
public:
    static constexpr size_t kMaxRecords = 1000;

    // Replaces the queue with the records of a stored text. False (and an
    // empty queue) for text that is not a JSON array. `dropped` counts the
    // oldest records beyond kMaxRecords left out.
    bool load(const std::string& storedText, size_t& dropped);
    // Appends a record; true when the oldest one was dropped to make room.
    bool push(const Json::Value& record);
    void clear();

    size_t size() const { return m_records.size(); }
    const std::string& storedText() const { return m_storedText; }
    // Every queued record as an array, or null when none is queued.
    const Json::Value& list() const;

    // The records no report in flight carries, as an array (null for none).
    Json::Value unsent() const;
    // Marks the unsent records as carried by `report`.
    void markSent(unsigned report);
    // The records `report` carried go again with the next report.
    void reportFailed(unsigned report);
    // Removes the records `report` carried; true when any were removed.
    bool reportAccepted(unsigned report);

private:
    struct Record {
        Json::Value value;
        std::string text;     // its compact text, without the newline
        unsigned report = 0;  // the report in flight carrying it, 0 for none
    };

    void append(Json::Value value, std::string text);
    void rebuildText();

    std::deque<Record> m_records;
    std::string m_storedText;
    mutable Json::Value m_list;
    mutable bool m_listCurrent = true;
};
