#include "database/Schema.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Exceptions.h"

namespace database {

std::string SchemaDir() { return KORVA_SCHEMA_DIR; }

std::vector<std::string> SchemaFiles(const std::string& dir) {
  std::vector<std::string> files;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".sql") files.push_back(e.path().string());
  std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    auto key = [](const std::string& p) {
      std::string n = std::filesystem::path(p).stem().string();
      return std::make_pair(n != "KORVA", n);
    };
    return key(a) < key(b);
  });
  return files;
}

std::vector<std::string> SplitStatements(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  bool inQuote = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (!inQuote && c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
      size_t e = text.find('\n', i);
      i = e == std::string::npos ? text.size() : e - 1;
      continue;
    }
    if (c == '\'') inQuote = !inQuote;
    if (!inQuote && c == ';') {
      size_t b = cur.find_first_not_of(" \t\r\n");
      if (b != std::string::npos) out.push_back(cur.substr(b));
      cur.clear();
      continue;
    }
    cur += c;
  }
  size_t b = cur.find_first_not_of(" \t\r\n");
  if (b != std::string::npos) out.push_back(cur.substr(b));
  return out;
}

void LoadSchema(db::Engine& engine, const std::string& dir) {
  for (auto& file : SchemaFiles(dir)) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    for (auto& stmt : SplitStatements(ss.str())) {
      db::Binds none;
      try {
        engine.Execute(stmt, none);
      } catch (const core::Exception& e) {
        throw core::Exception(std::filesystem::path(file).filename().string() + ": " + e.Message() +
                              "\n" + stmt);
      }
    }
  }
}

}  // namespace database
