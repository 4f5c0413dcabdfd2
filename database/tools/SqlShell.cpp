#include "database/tools/SqlShell.h"

#include <cctype>
#include <istream>
#include <ostream>

#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/db/Routines.h"

namespace database::tools {

namespace {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#'; }

// The first `count` words of a text, upper case, past blanks and comments.
std::vector<std::string> FirstWords(std::string_view text, size_t count) {
    std::vector<std::string> words;
    for (size_t i = 0; i < text.size() && words.size() < count;) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        } else if (text.compare(i, 2, "--") == 0) {
            size_t e = text.find('\n', i);
            i = e == std::string_view::npos ? text.size() : e + 1;
        } else if (text.compare(i, 2, "/*") == 0) {
            size_t e = text.find("*/", i + 2);
            i = e == std::string_view::npos ? text.size() : e + 2;
        } else if (IsWordChar(text[i])) {
            size_t j = i;
            while (j < text.size() && IsWordChar(text[j])) ++j;
            words.push_back(core::UpperCase(text.substr(i, j - i)));
            i = j;
        } else {
            words.emplace_back(1, text[i]);  // not a word: the statement's kind is known
            break;
        }
    }
    return words;
}

bool IsBlank(std::string_view text) { return FirstWords(text, 1).empty(); }

// Texts whose ';' belong to them: PL/SQL, ended by a line with '/'.
bool IsBlock(std::string_view text) {
    auto w = FirstWords(text, 5);
    if (w.empty()) return false;
    if (w[0] == "BEGIN" || w[0] == "DECLARE") return true;
    if (w[0] != "CREATE") return false;
    size_t k = 1;
    if (w.size() > 2 && w[1] == "OR" && w[2] == "REPLACE") k = 3;
    if (k < w.size() && (w[k] == "EDITIONABLE" || w[k] == "NONEDITIONABLE")) ++k;
    if (k >= w.size()) return false;
    return w[k] == "PROCEDURE" || w[k] == "FUNCTION" || w[k] == "PACKAGE" || w[k] == "TRIGGER" || w[k] == "TYPE";
}

const char* TypeName(db::FieldType t) {
    switch (t) {
        case db::FieldType::String: return "String";
        case db::FieldType::Integer: return "Integer";
        case db::FieldType::Float: return "Float";
        case db::FieldType::Currency: return "Currency";
        case db::FieldType::Date: return "Date";
        case db::FieldType::DateTime: return "DateTime";
        case db::FieldType::Boolean: return "Boolean";
        case db::FieldType::Blob: return "Blob";
        case db::FieldType::Memo: return "Memo";
        case db::FieldType::Unknown: break;
    }
    return "Unknown";
}

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

void ScriptReader::AddLine(std::string_view line) {
    ++line_;
    if (!quote_ && !blockComment_ && core::Trim(line) == "/") {
        Emit();
        return;
    }
    std::string text(line);
    text += '\n';
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!started_ && !std::isspace(static_cast<unsigned char>(c))) {
            started_ = true;
            startLine_ = line_;
        }
        pending_ += c;
        if (lineComment_) {
            if (c == '\n') lineComment_ = false;
        } else if (blockComment_) {
            if (c == '/' && pending_.size() >= 2 && pending_[pending_.size() - 2] == '*') blockComment_ = false;
        } else if (quote_) {
            if (c == quote_) quote_ = 0;  // '' inside a literal closes and opens again
        } else if (c == '\'' || c == '"') {
            quote_ = c;
        } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            lineComment_ = true;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            blockComment_ = true;
            pending_ += '*';
            ++i;
        } else if (c == ';' && !IsBlock(pending_)) {
            pending_.pop_back();
            Emit();
        }
    }
}

void ScriptReader::Finish() {
    quote_ = 0;
    blockComment_ = lineComment_ = false;
    Emit();
}

void ScriptReader::Emit() {
    std::string text = std::move(pending_);
    pending_.clear();
    started_ = false;
    if (IsBlank(text)) return;
    ready_(ScriptStatement{core::Trim(text), startLine_});
}

std::string ShellType(const db::ColumnInfo& column) {
    std::string name = TypeName(column.type);
    if (column.type == db::FieldType::String && column.size > 0) return name + "(" + std::to_string(column.size) + ")";
    if ((column.type == db::FieldType::Float || column.type == db::FieldType::Integer) && column.precision > 0)
        return name + "(" + std::to_string(column.precision) +
               (column.scale ? "," + std::to_string(column.scale) : std::string()) + ")";
    return name;
}

std::string ShellText(const db::Value& value, const db::ColumnInfo& column, char decimalSeparator) {
    if (value.IsNull()) return {};
    if (value.IsText()) return Escaped(value.Text());
    if (value.IsBlob()) {
        static const char* kHex = "0123456789ABCDEF";
        std::string out;
        for (std::uint8_t b : value.Bytes()) out += {kHex[b >> 4], kHex[b & 15]};
        return out;
    }
    double number = value.IsInteger() ? static_cast<double>(value.Integer()) : value.Float();
    if (column.type == db::FieldType::Date) return core::FormatDateTime("dd/mm/yyyy", number);
    if (column.type == db::FieldType::DateTime) return core::FormatDateTime("dd/mm/yyyy hh:nn:ss", number);
    if (value.IsInteger()) return std::to_string(value.Integer());
    core::FormatSettings fs;
    fs.DecimalSeparator = decimalSeparator;
    return core::FloatToStr(value.Float(), fs);
}

int RunScript(db::Engine& engine, std::istream& in, std::ostream& out, std::ostream& err) {
    int failures = 0;
    bool stop = false;
    ScriptReader reader([&](const ScriptStatement& s) {
        if (stop) return;
        auto words = FirstWords(s.text, 2);
        if (words.size() == 1 && (words[0] == "EXIT" || words[0] == "QUIT")) {
            stop = true;
            return;
        }
        db::Binds none;
        try {
            db::ExecResult r = engine.Execute(s.text, none);
            if (r.rows) {
                const auto& cols = r.rows->Columns();
                std::string names, types;
                for (size_t c = 0; c < cols.size(); ++c) {
                    names += (c ? "\t" : "") + Escaped(cols[c].name);
                    types += (c ? "\t" : "") + ShellType(cols[c]);
                }
                out << names << '\n' << types << '\n';
                char separator = engine.Session().Nls().decimalSeparator;
                std::string line;
                while (r.rows->Next()) {
                    line.clear();
                    for (size_t c = 0; c < cols.size(); ++c) {
                        if (c) line += '\t';
                        line += ShellText(r.rows->Get(static_cast<int>(c)), cols[c], separator);
                    }
                    out << line << '\n';
                }
            } else if (!words.empty() && (words[0] == "INSERT" || words[0] == "UPDATE" || words[0] == "DELETE")) {
                out << r.rowsAffected << (r.rowsAffected == 1 ? " linha" : " linhas") << '\n';
            }
            out.flush();
        } catch (const std::exception& e) {
            ++failures;
            out.flush();
            err << "linha " << s.line << ": " << e.what() << '\n';
            err.flush();
        }
    });
    std::string line;
    while (!stop && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        reader.AddLine(line);
    }
    if (!stop) reader.Finish();
    return failures;
}

}  // namespace database::tools
