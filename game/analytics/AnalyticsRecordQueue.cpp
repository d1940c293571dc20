/*
 * Keeps one category's records in a deque beside the exact text stored for them, and changes both
 * together. A push edits that text at its two ends, while loading and accepted reports rebuild it
 * from the text kept with each record. The JSON array for readers is a cache, built on demand and
 * made stale by pushes and rebuilds. The report number on a record decides whether it is still to
 * be sent or is already on its way.
 */
#include "game/analytics/AnalyticsRecordQueue.h"

#include <utility>

#include "game/analytics/AnalyticsJson.h"

namespace {

// The compact text of a value without the trailing newline.
std::string compactText(const Json::Value& value) {
    std::string text = AnalyticsJson::compact(value);
    text.pop_back();
    return text;
}

}  // namespace

bool AnalyticsRecordQueue::load(const std::string& storedText, size_t& dropped) {
    clear();
    dropped = 0;
    Json::Value parsed;
    if (!AnalyticsJson::parseRecordList(storedText, parsed)) return false;
    if (parsed.isNull()) return true;
    const Json::ArrayIndex count = parsed.size();
    // With 1200 stored records first is 200, so records 200 to 1199 stay.
    const Json::ArrayIndex first = count > kMaxRecords ? count - static_cast<Json::ArrayIndex>(kMaxRecords) : 0;
    dropped = first;
    for (Json::ArrayIndex i = first; i < count; ++i) {
        std::string text = compactText(parsed[i]);
        m_records.push_back(Record{std::move(parsed[i]), std::move(text), 0});
    }
    // Written anew in the writer's own form: whatever the file held (a
    // comment, spaces) is not carried on.
    rebuildText();
    return true;
}

bool AnalyticsRecordQueue::push(const Json::Value& record) {
    const bool full = m_records.size() >= kMaxRecords;
    if (full) {
        // "[" + first record + ("," or "]")
        m_storedText.erase(1, m_records.front().text.size() + 1);
        // Popped only after the text is cut, since the cut length comes from this record: "[A,B]"
        // loses "A," and becomes "[B]".
        m_records.pop_front();
        if (m_records.empty()) m_storedText.clear();
    }
    append(record, compactText(record));
    return full;
}

void AnalyticsRecordQueue::append(Json::Value value, std::string text) {
    if (m_storedText.empty()) {
        m_storedText = "[" + text + "]\n";
    } else {
        m_storedText.resize(m_storedText.size() - 2);  // the closing "]\n"
        m_storedText += ',';
        m_storedText += text;
        m_storedText += "]\n";
    }
    m_records.push_back(Record{std::move(value), std::move(text), 0});
    m_listCurrent = false;
}

void AnalyticsRecordQueue::clear() {
    m_records.clear();
    m_storedText.clear();
    m_list = Json::Value();
    m_listCurrent = true;
}

void AnalyticsRecordQueue::rebuildText() {
    m_storedText.clear();
    for (const Record& record : m_records) {
        m_storedText += m_storedText.empty() ? "[" : ",";
        m_storedText += record.text;
    }
    if (!m_storedText.empty()) m_storedText += "]\n";
    m_listCurrent = false;
}

const Json::Value& AnalyticsRecordQueue::list() const {
    // Built when asked for (a report, a reader), not on every push.
    if (!m_listCurrent) {
        m_list = Json::Value();
        for (const Record& record : m_records) m_list.append(record.value);
        m_listCurrent = true;
    }
    return m_list;
}

Json::Value AnalyticsRecordQueue::unsent() const {
    Json::Value records;
    for (const Record& record : m_records) {
        if (record.report == 0) records.append(record.value);
    }
    // Still null if nothing was appended; the first append turns it into an array.
    return records;
}

// Call it right after unsent() with no push between, or the new record is marked as carried
// without having been sent.
void AnalyticsRecordQueue::markSent(unsigned report) {
    for (Record& record : m_records) {
        if (record.report == 0) record.report = report;
    }
}

void AnalyticsRecordQueue::reportFailed(unsigned report) {
    for (Record& record : m_records) {
        if (record.report == report) record.report = 0;
    }
}

// The number must not be 0, which would match the records still unsent. Records of other reports
// keep their order.
bool AnalyticsRecordQueue::reportAccepted(unsigned report) {
    const size_t before = m_records.size();
    std::deque<Record> kept;
    for (Record& record : m_records) {
        if (record.report != report) kept.push_back(std::move(record));
    }
    m_records.swap(kept);
    if (m_records.size() == before) return false;
    rebuildText();
    return true;
}
