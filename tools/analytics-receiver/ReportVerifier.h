#pragma once
// Checks one analytics report as the data server sees it: well-formed JSON
// with a "POST_INFO" header whose "MD5" is the signature made with the
// shared signing key and separator (keys and values in their plain form).
#include <string>

struct ReportCheck {
    bool accepted = false;
    std::string reason;   // why not, for the receiver's log (never the key)
    std::string compact;  // the report re-written on one line, when accepted
};

class ReportVerifier {
public:
    ReportVerifier(std::string signingKey, std::string separator);

    ReportCheck check(const std::string& body) const;

    // The signature of a report made at `seconds` (decimal text).
    std::string signature(const std::string& deviceId, const std::string& seconds,
                          const std::string& packageName) const;

private:
    std::string m_key;
    std::string m_separator;
};
