#pragma once
// The DANFE of the NF-e being imported, from the document manager: the manager answers the
// address of the PDF; only an http(s) address on the manager's own host is fetched, into the
// run's private folder as "<key>.pdf".
#include <string>

namespace edoc {
class TManagerEdoc;
}

namespace xmlimport {

// Returns the downloaded file's path; raises with the reason (a key that is not 44 digits
// with its check digit, the manager's refusal, an address elsewhere, a download failure).
std::string BaixaDanfe(edoc::TManagerEdoc& manager, const std::string& chave);

}  // namespace xmlimport
