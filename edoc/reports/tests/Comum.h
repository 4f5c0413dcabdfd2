#pragma once
// What the report tests read alike: the PDFs a run hands the printer, a whole number read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/Value.h"
#include "platform/print/PrintPolicy.h"

namespace reports_tests {

// Keeps every PDF it is given; a document that is not a report fails the test.
struct ImpressoraPdf : print::PrintSink {
    std::vector<std::string> pdfs;
    void Deliver(const print::PrintDocument&, const Target&) override { ADD_FAILURE() << "not a report"; }
    void DeliverPdf(const std::string& pdf, const std::string&, const Target&) override { pdfs.push_back(pdf); }
};

// A whole number as the engine returns it (an integer, or a float cut to its whole part).
inline int Inteiro(const db::Value& v) { return v.IsInteger() ? int(v.Integer()) : int(v.Float()); }

}  // namespace reports_tests
