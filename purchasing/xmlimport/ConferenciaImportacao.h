#pragma once
// The purchase-invoice entry's closing of an invoice an import has just written: the entry
// is told an import wrote it, and what the clerk would be asked is a refusal instead.
#include <cstdint>

namespace xmlimport {

// Closes the imported invoice `nota`: refused (raises) when an inventory closed after its entry
// date stands in the way, or, where the installation checks supplier NF-e at closing, when its
// key is not authorised at the tax authority; an authorised key gets the recipient's manifest
// first. Divergences leave the invoice divergent without raising.
void ConfereNotaImportada(std::int64_t nota);

}  // namespace xmlimport
