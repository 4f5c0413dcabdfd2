/*
 * Loads a database's schema from .sql files and later tells which schema version a database
 * carries. LoadSchema orders the files, SplitStatements cuts each into statements, and each
 * statement passes SchemaRules::Check before the engine runs it; CREATE VIEW statements are held
 * back until the others have run. One SchemaRules object lives for the whole load, so its memory
 * of created names spans files and makes file order matter. The version row goes in last, and the
 * two CheckSchemaVersion functions compare that number with kSchemaVersion by exact equality.
 */
#include "database/Schema.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace database {

std::string SchemaDir() { return KORVA_SCHEMA_DIR; }

// Looks only at the folder itself, not at subfolders. A folder that can't be opened raises
// std::filesystem::filesystem_error, not ESchemaError.
std::vector<std::string> SchemaFiles(const std::string& dir) {
    std::vector<std::string> files;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".sql") files.push_back(e.path().string());
    // directory_iterator gives entries in no fixed order, so the sort is what makes a load
    // repeatable. false sorts before true, so KORVA gets the key (false, "KORVA") and comes ahead
    // of (true, "KORVA_FIN") and (true, "KORVA_VEN").
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        auto key = [](const std::string& p) {
            std::string n = std::filesystem::path(p).stem().string();
            return std::make_pair(n != "KORVA", n);
        };
        return key(a) < key(b);
    });
    return files;
}

// Scans once, character by character, copying into cur and cutting at each ';' outside single
// quotes. The ';' itself and "--" comments are left out of the result, while text inside quotes is
// kept as written, even a ';' or "--".
std::vector<std::string> SplitStatements(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    bool inQuote = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!inQuote && c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            size_t e = text.find('\n', i);
            // Stops one short of the line break so that the loop's ++i lands on it and copies it;
            // without that, the words on either side of the comment would join. In "A -- x",
            // break, "B", the break is at 6, i becomes 5 and the next pass reads 6. A comment with
            // no line break after it ends the scan.
            i = e == std::string::npos ? text.size() : e - 1;
            continue;
        }
        // A doubled quote inside a literal flips the flag twice, so 'D''AGUA' is still one quoted
        // stretch.
        if (c == '\'') inQuote = !inQuote;
        if (!inQuote && c == ';') {
            // Drops leading blanks and skips a statement that is nothing but blanks, as between
            // two ';' in a row.
            size_t b = cur.find_first_not_of(" \t\r\n");
            if (b != std::string::npos) out.push_back(cur.substr(b));
            cur.clear();
            continue;
        }
        cur += c;
    }
    // The last statement counts even when no ';' closes it.
    size_t b = cur.find_first_not_of(" \t\r\n");
    if (b != std::string::npos) out.push_back(cur.substr(b));
    return out;
}

namespace {

// A statement's words: names with their dots (unquoted parts upper case, quotes
// dropped), each other sign a word of its own, literals and comments left out. Enough
// to read which object a DDL statement makes, changes or drops.
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    // The dot counts as part of a name, so KORVA_VEN.PEDIDO stays one word. The cast is needed
    // because std::isalnum is undefined for negative char values, which accented letters may have.
    auto isName = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' || c == '.';
    };
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (s.compare(i, 2, "--") == 0) {
            // find returns npos, the largest size_t, when no line break follows, and min turns
            // that into the end of the text.
            i = std::min(s.find('\n', i), s.size());
        } else if (s.compare(i, 2, "/*") == 0) {
            size_t e = s.find("*/", i + 2);
            i = e == std::string::npos ? s.size() : e + 2;
        } else if (c == '\'') {
            // A doubled quote reads here as one literal ending and another starting; both are
            // skipped, so the result is the same.
            size_t e = s.find('\'', i + 1);
            i = e == std::string::npos ? s.size() : e + 1;
        } else if (isName(c) || c == '"') {
            // Quoted and unquoted parts that touch form one word: korva."Pedido" gives
            // KORVA.Pedido. Only the unquoted part is raised to upper case, so names compare equal
            // in Check however the file cased them.
            std::string w;
            while (i < s.size() && (isName(s[i]) || s[i] == '"')) {
                if (s[i] == '"') {
                    size_t e = s.find('"', i + 1);
                    if (e == std::string::npos) e = s.size();
                    w += s.substr(i + 1, e - i - 1);
                    i = e + 1;
                } else {
                    w += static_cast<char>(std::toupper(static_cast<unsigned char>(s[i++])));
                }
            }
            out.push_back(w);
        } else {
            out.push_back(std::string(1, c));
            ++i;
        }
    }
    return out;
}

// What a DDL statement does to which object.
struct Ddl {
    std::string verb;                     // CREATE, ALTER, DROP; empty for other statements
    std::string kind;                     // TABLE, VIEW, INDEX, SEQUENCE...
    std::string name;                     // SCHEMA.OBJECT
    std::string table;                    // the table of an index
    std::vector<std::string> references;  // the tables a new table's foreign keys name
};

// Reads by word position: verb, then any modifiers, then kind and name. CREATE UNIQUE INDEX
// KORVA_VEN.IX ON KORVA_VEN.PEDIDO gives kind INDEX, name KORVA_VEN.IX and table KORVA_VEN.PEDIDO.
// Other statements come back with all fields empty.
Ddl ReadDdl(const std::string& stmt) {
    static const char* const kModifiers[] = {"OR",     "REPLACE", "GLOBAL", "TEMPORARY",
                                             "UNIQUE", "BITMAP",  "FORCE",  "NOFORCE"};
    auto w = Words(stmt);
    // Gives an empty word past the end, so a cut-off statement needs no bounds checks; the
    // modifier loop below also stops there, since an empty word is no modifier.
    auto at = [&](size_t i) { return i < w.size() ? w[i] : std::string(); };
    Ddl d;
    if (at(0) != "CREATE" && at(0) != "ALTER" && at(0) != "DROP") return d;
    d.verb = w[0];
    size_t i = 1;
    if (d.verb == "CREATE")
        while (std::find(std::begin(kModifiers), std::end(kModifiers), at(i)) != std::end(kModifiers)) ++i;
    d.kind = at(i);
    d.name = at(i + 1);
    if (d.verb == "CREATE" && d.kind == "INDEX" && at(i + 2) == "ON") d.table = at(i + 3);
    // Finds foreign keys written beside a column as well as those in a table constraint, because
    // it looks for the word REFERENCES anywhere after the table's name.
    if (d.verb == "CREATE" && d.kind == "TABLE")
        for (size_t k = i + 2; k + 1 < w.size(); ++k)
            if (w[k] == "REFERENCES") d.references.push_back(w[k + 1]);
    return d;
}

// An empty result means the name was written without a schema, which Check refuses for a CREATE.
std::string SchemaOf(const std::string& name) {
    size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

// Must be spelled as ReadDdl returns names, schema included and in upper case, because LoadSchema
// looks it up among the created objects.
const char* const kVersionTable = "KORVA.VERSAO_ESQUEMA";

// The rules every schema file keeps, checked before a statement runs.
class SchemaRules {
public:
    // Raises ESchemaError when the statement breaks a rule; records what it creates.
    void Check(const std::string& file, const std::string& stmt) {
        const std::string schema = std::filesystem::path(file).stem().string();
        const Ddl d = ReadDdl(stmt);
        // Throws, so the code after each failed test can rely on the condition; that is why
        // it->second can be read after the end() tests.
        auto fail = [&](const std::string& why) { throw ESchemaError(file + ": " + why + "\n" + stmt); };
        const std::string what = d.verb + " " + d.kind + " " + d.name;
        if (d.verb == "DROP")
            fail(what + ": the schema files never drop; an object is created once, in the shape the code uses");
        // Each path through this block throws; the three cases differ only in the message, which
        // tells where the change belongs.
        if (d.verb == "ALTER") {
            auto it = createdIn_.find(d.name);
            if (it == createdIn_.end()) fail(what + ": no schema file before it creates " + d.name);
            if (it->second != file)
                fail(what + ": " + d.name + " is created in " + it->second +
                     "; its columns and constraints go into that CREATE " + d.kind);
            fail(what + ": its columns and constraints go into its CREATE " + d.kind + " above");
        }
        // Statements other than CREATE, ALTER and DROP, such as INSERT, pass without a check and
        // leave no record.
        if (d.verb != "CREATE") return;
        if (SchemaOf(d.name).empty()) fail(what + ": name its schema (SCHEMA.NAME), in that schema's file");
        if (SchemaOf(d.name) != schema) fail(what + ": it belongs in " + SchemaOf(d.name) + ".sql, its schema's file");
        // Names share one map whatever their kind, so a view can't reuse a table's name, and a
        // second CREATE OR REPLACE is refused too.
        if (auto it = createdIn_.find(d.name); it != createdIn_.end())
            fail(what + ": already created in " + it->second + "; an object is created once, with all its columns");
        if (d.kind == "INDEX") {
            auto it = createdIn_.find(d.table);
            if (it == createdIn_.end()) fail(what + ": its table " + d.table + " is not created before it");
            if (it->second != file) fail(what + ": an index goes beside its table, in " + it->second);
        }
        // A table may refer to itself, as in a parent key, although it isn't recorded yet. Other
        // references must match a recorded name in full, schema included.
        for (auto& ref : d.references)
            if (ref != d.name && !createdIn_.count(ref))
                fail(what + ": its foreign key names " + ref +
                     ", which is not created before it (files load KORVA first, then by name)");
        // Recorded only after all the rules pass, and before the engine runs the statement.
        createdIn_[d.name] = file;
    }

    bool Created(const std::string& name) const { return createdIn_.count(name) > 0; }

private:
    std::map<std::string, std::string> createdIn_;  // each object made so far, and its file
};

}  // namespace

// Reads all the files into memory before the first statement runs. Only the file name is passed
// on, without its folder, since Check takes the schema from its stem.
void LoadSchema(db::Engine& engine, const std::string& dir) {
    std::vector<SchemaFile> files;
    for (auto& path : SchemaFiles(dir)) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        files.push_back({std::filesystem::path(path).filename().string(), ss.str()});
    }
    LoadSchema(engine, files);
}

void LoadSchema(db::Engine& engine, const std::vector<SchemaFile>& files) {
    SchemaRules rules;
    // Adds the file and the statement to an engine error, which alone wouldn't tell where in the
    // DDL it arose.
    auto run = [&](const std::string& file, const std::string& stmt) {
        db::Binds none;
        try {
            engine.Execute(stmt, none);
        } catch (const core::Exception& e) {
            throw ESchemaError(file + ": " + e.Message() + "\n" + stmt);
        }
    };
    // A view may read the tables of any schema, and a server engine resolves its names when
    // it is created: views come after every file's tables, in the order they are written.
    std::vector<std::pair<std::string, std::string>> views;
    for (auto& file : files) {
        for (auto& stmt : SplitStatements(file.text)) {
            // A view is checked and recorded at its place in the file although it runs later, so
            // name clashes are found in file order.
            rules.Check(file.name, stmt);
            const Ddl d = ReadDdl(stmt);
            if (d.verb == "CREATE" && d.kind == "VIEW")
                views.emplace_back(file.name, stmt);
            else
                run(file.name, stmt);
        }
    }
    for (auto& [file, stmt] : views) run(file, stmt);
    // Written after the views, so a load that raised earlier leaves no version row and the
    // database reads as version 0.
    if (rules.Created(kVersionTable)) {
        db::Binds b = {{"VERSAO", db::FieldType::Integer, db::ParamDir::In, db::Value(kSchemaVersion)}};
        engine.Execute(std::string("INSERT INTO ") + kVersionTable + " (VERSAO) VALUES (:VERSAO)", b);
    }
}

int SchemaVersionOf(db::Engine& engine) { return std::max(StoredSchemaVersion(engine), 0); }

// Keeps apart "no version table" (-1) and "table without a version" (0), which SchemaVersionOf
// folds into 0.
int StoredSchemaVersion(db::Engine& engine) {
    db::Binds none;
    db::ExecResult r;
    try {
        r = engine.Execute(std::string("SELECT MAX(VERSAO) FROM ") + kVersionTable, none);
    } catch (const db::EngineError& e) {
        // 942 is Oracle's number for a table or view that does not exist.
        if (e.Code() == 942) return -1;  // no version table: not one of our databases
        throw;
    }
    if (!r.rows || !r.rows->Next()) return 0;
    const db::Value& v = r.rows->Get(0);
    // MAX over an empty table yields one row holding null, which is neither integer nor float and
    // so counts as 0.
    return v.IsInteger() ? static_cast<int>(v.Integer()) : v.IsFloat() ? static_cast<int>(v.Float()) : 0;
}

void CheckSchemaVersion(db::Engine& engine) { CheckSchemaVersion(SchemaVersionOf(engine)); }

void CheckSchemaVersion(int version) {
    // Makes a -1 from StoredSchemaVersion show as version 0 in the message. With kSchemaVersion at
    // 41, a 40 raises the "older" text and a 42 the "newer" one.
    version = std::max(version, 0);
    if (version == kSchemaVersion) return;
    const std::string both = "o banco de dados está na versão " + std::to_string(version) +
                             " do esquema e este programa usa a versão " + std::to_string(kSchemaVersion);
    if (version < kSchemaVersion)
        throw ESchemaVersion(both + ": o banco é mais antigo que o programa; crie-o de novo (korva-demo-db).");
    throw ESchemaVersion(both + ": o banco é mais novo que o programa; use um programa da versão do banco.");
}

}  // namespace database
