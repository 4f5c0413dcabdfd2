// The anonymous-block executor: a small PL/SQL interpreter whose expressions and
// SQL statements run through the translator with the block's locals as binds.
#include <charconv>
#include <cmath>
#include <exception>
#include <memory>

#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/db/sql/OracleFormat.h"
#include "platform/db/sql/BlockHost.h"
#include "platform/db/sql/SqliteEngineImpl.h"

namespace db::sql {

namespace {

// Runs an anonymous PL/SQL block in two passes: Parser turns the tokens into a tree of Stmt nodes,
// and Runner walks that tree. Expressions and SQL statements are translated when they first run,
// kept with their statement or cursor, and executed through the BlockHost with the block's locals
// and the caller's binds. The parser numbers declared exceptions and cursors, and the runner
// indexes its own vectors by those numbers, so both sides must keep the same order. Locals live in
// maps keyed by upper-case name, where LocalScope hides and restores them as blocks nest. Errors
// travel as EngineError exceptions that Block matches against its handlers, while EXIT travels as
// a separate ExitLoop. RunBlock ties this together: it checks the tokens, parses once, runs the
// tree at most twice and traces the outcome.
enum class Kind {
    Null,
    Block,
    Sql,
    Call,
    Assign,
    If,
    Case,  // the CASE statement: IF's branches, and CASE_NOT_FOUND without ELSE
    ForCursor,
    Open,
    Fetch,
    Close,
    ForRange,
    While,
    Loop,
    Exit,
    Raise,
    RaiseApp,
    Commit,
    Rollback
};

// Declared ahead because a Body holds pointers to statements and a Stmt in turn holds bodies.
struct Stmt;
using Body = std::vector<std::unique_ptr<Stmt>>;

// What a local's declaration makes Oracle check and convert on every assignment:
// NUMBER(p,s) rounds to s decimals and refuses more than p - s digits before the
// point, VARCHAR2(n) refuses more than n characters, CHAR(n) pads, DATE converts
// text by the session's format (all ORA-06502 when they cannot).
struct LocalType {
    // Store chooses its conversion by this kind. Any switches conversion off, Number uses
    // precision and scale, Binary uses low and high, and Text and Char use length.
    enum class Kind { Any, Number, Binary, Text, Char, Date };
    Kind kind = Kind::Any;
    int precision = 0, scale = 0;  // NUMBER(p,s); precision 0: a plain NUMBER (its 15 digits)
    size_t length = 0;             // VARCHAR2(n), CHAR(n) in characters; 0: no limit
    std::int64_t low = -2147483647 - 1, high = 2147483647;  // PLS_INTEGER and its subtypes
    // Checked by Store before it looks at the kind, so it also holds for the unchecked kinds.
    bool notNull = false;
    // Checked by Assign and not by Store, which lets a declaration store the initial value of a
    // constant through the same conversion.
    bool constant = false;
};

// The type a name and its arguments declare (-1 stands for "*"). Names the
// executor does not check (BOOLEAN, RAW...) hold whatever they are given.
LocalType TypeOfName(const std::string& name, const std::vector<int>& args) {
    using K = LocalType::Kind;
    // Compares exactly, so the name must arrive in upper case.
    auto is = [&](std::initializer_list<const char*> names) {
        for (auto n : names)
            if (name == n) return true;
        return false;
    };
    // The n-th argument, or the given default when the declaration has fewer.
    auto arg = [&](size_t n, int otherwise) { return n < args.size() ? args[n] : otherwise; };
    LocalType t;
    if (is({"NUMBER", "DECIMAL", "DEC", "NUMERIC"})) {
        t.kind = K::Number;
        if (!args.empty()) {
            // NUMBER(*, 2) arrives as {-1, 2} and becomes precision 38, scale 2; NUMBER(5) becomes
            // precision 5, scale 0.
            t.precision = args[0] < 0 ? 38 : args[0];
            t.scale = arg(1, 0);
        } else if (name != "NUMBER") {
            t.precision = 38;  // DECIMAL and NUMERIC are NUMBER(38,0) in PL/SQL
        }
    } else if (is({"INTEGER", "INT", "SMALLINT"})) {
        t.kind = K::Number;
        t.precision = 38;
    } else if (is({"PLS_INTEGER", "BINARY_INTEGER", "SIMPLE_INTEGER", "NATURAL", "NATURALN", "POSITIVE",
                   "POSITIVEN", "SIGNTYPE"})) {
        t.kind = K::Binary;
        // These subtypes keep the kind Binary and narrow only its range, so POSITIVE refuses 0 and
        // SIGNTYPE takes -1, 0 and 1.
        if (is({"NATURAL", "NATURALN"})) t.low = 0;
        if (is({"POSITIVE", "POSITIVEN"})) t.low = 1;
        if (is({"SIGNTYPE"})) t.low = -1, t.high = 1;
        t.notNull = is({"NATURALN", "POSITIVEN", "SIMPLE_INTEGER"});
    } else if (is({"FLOAT", "REAL", "DOUBLE", "BINARY_FLOAT", "BINARY_DOUBLE"})) {
        // Precision stays 0, so Store checks no digit count for the floating types.
        t.kind = K::Number;
    } else if (is({"VARCHAR2", "VARCHAR", "NVARCHAR2", "STRING"})) {
        t.kind = K::Text;
        // The lower bound of 1 matters because a length of 0 means no limit to Store.
        t.length = static_cast<size_t>(std::max(arg(0, 32767), 1));
    } else if (is({"LONG"})) {
        t.kind = K::Text;
        t.length = 32760;
    } else if (is({"CLOB", "NCLOB"})) {
        t.kind = K::Text;
    } else if (is({"CHAR", "NCHAR", "CHARACTER"})) {
        t.kind = K::Char;
        // CHAR without a length is CHAR(1). The length is at least 1 here, and Store relies on
        // that when it works out the padding.
        t.length = static_cast<size_t>(std::max(arg(0, 1), 1));
    } else if (is({"DATE", "TIMESTAMP"})) {
        t.kind = K::Date;
    }
    return t;
}

// "NUMBER(15, 2)", "VARCHAR2(30 CHAR)": the type that starts at t[k].
LocalType TypeOfTokens(const Tokens& t, size_t k, size_t end) {
    std::vector<int> args;
    // Only the first token names the type, so DOUBLE PRECISION is read as DOUBLE. An empty range
    // gives an empty name, which matches nothing and yields the unchecked kind.
    std::string name = k < end ? core::UpperCase(t[k].text) : std::string();
    if (k + 1 < end && t[k + 1].IsOp("(")) {
        // Words between the parentheses are passed over: VARCHAR2(30 CHAR) gives {30}. A minus
        // belongs to the number after it, so NUMBER(5, -2) gives {5, -2}.
        for (size_t j = k + 2; j < end && !t[j].IsOp(")"); ++j) {
            if (t[j].kind == Tok::Number) args.push_back(std::atoi(t[j].text.c_str()));
            else if (t[j].IsOp("*")) args.push_back(-1);
            else if (t[j].IsOp("-") && j + 1 < end && t[j + 1].kind == Tok::Number)
                args.push_back(-std::atoi(t[++j].text.c_str()));
        }
    }
    return TypeOfName(name, args);
}

// A local as declared: its type, or the NAME[.NAME...] of "%TYPE", read when the
// block runs (a column's type from the catalogue, a local's from the block).
struct Decl {
    std::string name;
    // The tokens of the default expression without := or DEFAULT. Empty means the local starts as
    // NULL.
    Tokens init;
    LocalType type;
    // For EMP.SAL%TYPE this is {"EMP", "SAL"}. When it is not empty, `type` is only a placeholder
    // and Resolve finds the real one.
    std::vector<std::string> typeOf;
    int pos = 0;
    // Kept beside the type because with %TYPE the type is replaced at run time, and Resolve then
    // applies these flags to the result.
    bool constant = false, notNull = false;
};

// CURSOR name [(parameter type [:= default], ...)] IS query: the query runs at OPEN
// (or a FOR loop over the cursor) with the parameters as locals. Its attributes
// name%FOUND, %NOTFOUND, %ROWCOUNT, %ISOPEN read the locals CursorAttribute names.
struct CursorDecl {
    std::string name;
    // In declaration order, which is also the order in which positional arguments are matched.
    std::vector<Decl> params;
    Tokens query;
    int pos = 0;
    std::shared_ptr<Translation> translation;  // made at the first OPEN
};

// CursorAttributeAt accepts exactly these names and SetCursor writes one local for each, so a new
// attribute has to be added in both places.
constexpr const char* kCursorAttributes[] = {"FOUND", "NOTFOUND", "ROWCOUNT", "ISOPEN"};

// The first cursor's FOUND is "CURSOR$0$FOUND". The id rather than the name goes in, so cursors of
// the same name in nested blocks keep separate attributes.
std::string CursorAttribute(size_t id, std::string_view attribute) {
    return "CURSOR$" + std::to_string(id) + "$" + std::string(attribute);
}

// One WHEN clause. Its names are "OTHERS", a name from kPredefined or "#n", and one match among
// them is enough to run the body.
struct Handler {
    std::vector<std::string> names;  // NO_DATA_FOUND, OTHERS, ...
    Body body;
};

// One node shape serves all kinds of statement, and `kind` decides which fields carry meaning. For
// IF and CASE, args[n] is the condition of bodies[n], and with hasElse one more body follows at
// the end.
struct Stmt {
    Kind kind = Kind::Null;
    int pos = 0;
    // An assignment has its target in a and its expression in b; a FOR range has its lower bound
    // in a and its upper in b; WHILE and EXIT WHEN keep their condition in a; a SQL statement is
    // whole in a.
    Tokens a, b;               // SQL text / expression / target / bounds
    std::vector<Tokens> args;  // call arguments, IF conditions
    // Filled by Split in step with args, in upper case, and empty for a positional argument.
    // Statements that do not go through Split leave the vector empty.
    std::vector<std::string> argNames;
    // Empty for a RAISE without a name, which raises the error being handled again.
    std::string name;          // routine name, loop record, target
    std::vector<Body> bodies;  // IF branches (+ else), loop body
    std::vector<Decl> decls;
    std::vector<Handler> handlers;
    bool hasElse = false;
    bool reverse = false;  // FOR ... IN REVERSE
    // An index into the parser's cursors and, equally, the runner's. npos on a FOR loop means that
    // its query is written in place and stands in a.
    size_t cursor = std::string::npos;  // OPEN, FETCH, CLOSE, FOR over a declared cursor
    std::vector<size_t> cursors;        // the cursors a block declares
    // Translations made on first run.
    std::vector<std::shared_ptr<Translation>> cache;
};

// The exceptions PL/SQL declares itself, with the error each stands for.
struct Predefined {
    const char* name;
    // Positive, like EngineError's code: ORA-01403 is 1403. The sign is turned only when SQLCODE
    // is set.
    int code;
    const char* text;
};
// Used in both directions: handlers and RAISE look a name up to get its code, and a declared
// exception tied to a code looks the code up to get its text.
constexpr Predefined kPredefined[] = {
    {"NO_DATA_FOUND", 1403, "no data found"},
    {"TOO_MANY_ROWS", 1422, "exact fetch returns more than requested number of rows"},
    {"DUP_VAL_ON_INDEX", 1, "unique constraint (.) violated"},
    {"ZERO_DIVIDE", 1476, "divisor is equal to zero"},
    {"VALUE_ERROR", 6502, "PL/SQL: numeric or value error"},
    {"INVALID_NUMBER", 1722, "invalid number"},
    {"CASE_NOT_FOUND", 6592, "CASE not found while executing CASE statement"},
    {"INVALID_CURSOR", 1001, "invalid cursor"},
    {"CURSOR_ALREADY_OPEN", 6511, "PL/SQL: cursor already open"},
    {"TIMEOUT_ON_RESOURCE", 51, "timeout occurred while waiting for a resource"},
    {"LOGIN_DENIED", 1017, "invalid username/password; logon denied"},
    {"NOT_LOGGED_ON", 1012, "not logged on"},
    {"PROGRAM_ERROR", 6501, "PL/SQL: program error"},
    {"STORAGE_ERROR", 6500, "PL/SQL: storage error"},
    {"SYS_INVALID_ROWID", 1410, "invalid ROWID"},
    {"ROWTYPE_MISMATCH", 6504, "PL/SQL: Return types of Result Set variables or query do not match"},
    {"ACCESS_INTO_NULL", 6530, "Reference to uninitialized composite"},
    {"COLLECTION_IS_NULL", 6531, "Reference to uninitialized collection"},
    {"SUBSCRIPT_OUTSIDE_LIMIT", 6532, "Subscript outside of limit"},
    {"SUBSCRIPT_BEYOND_COUNT", 6533, "Subscript beyond count"},
};

// Returns a pointer into the constant table, so it stays valid, or null for a name that is not
// predefined.
const Predefined* FindPredefined(const std::string& upperName) {
    for (auto& p : kPredefined)
        if (upperName == p.name) return &p;
    return nullptr;
}

// The reverse lookup, null when the code has no predefined name.
const Predefined* PredefinedOf(int code) {
    for (auto& p : kPredefined)
        if (code == p.code) return &p;
    return nullptr;
}

// An exception a block declares: raised, it is ORA-06510 to whoever does not handle it,
// or the error PRAGMA EXCEPTION_INIT tied it to. The id tells it from another of the
// same name declared in another block.
class UserException : public EngineError {
public:
    // The id is the exception's index in the parser's list. The code is 6510 for an exception tied
    // to no error, or else the error given by EXCEPTION_INIT.
    UserException(int id, int code, const std::string& text) : EngineError(code, text), id_(id) {}
    int Id() const { return id_; }

private:
    int id_;
};

// "#n", the name handlers and RAISE use for the n-th exception the block declares.
std::string UserExceptionName(size_t n) { return "#" + std::to_string(n); }

// A recursive-descent parser over a token list it does not own. Each method starts at t[i] and
// leaves i after what it has read; problems are thrown, so there is no partial result to handle.
// Several methods look one or two tokens ahead without a bounds check and depend on the End
// padding RunBlock adds.
struct Parser {
    const Tokens& t;
    std::string_view src;
    size_t i = 0;
    size_t depth = 0;  // statements nested inside one another (blocks, IF, loops)
    // The declared exceptions: the code EXCEPTION_INIT gave each (0: none), and the
    // names visible in each enclosing block, innermost last.
    std::vector<int> exceptionCodes{};
    // ParseBlock pushes one entry on entry and pops it on leaving. The second member of a pair is
    // an index into exceptionCodes.
    std::vector<std::vector<std::pair<std::string, size_t>>> exceptionScopes{};
    // The declared cursors, and their names visible in each enclosing block.
    std::vector<CursorDecl> cursors{};
    // The same arrangement as exceptionScopes, with indexes into cursors. The cursors themselves
    // stay in the list after their scope is popped, because statements refer to them by index.
    std::vector<std::vector<std::pair<std::string, size_t>>> cursorScopes{};

    // The cursor a name stands for in the blocks being parsed, or npos.
    size_t CursorNamed(const Token& k) const {
        // Only a plain word can name a cursor; a quoted identifier is not looked up.
        if (k.kind != Tok::Word) return std::string::npos;
        std::string name = core::UpperCase(k.text);
        // Goes from the innermost block outwards, so an inner cursor hides an outer one of the
        // same name.
        for (auto scope = cursorScopes.rbegin(); scope != cursorScopes.rend(); ++scope)
            for (auto& [declared, n] : *scope)
                if (declared == name) return n;
        return std::string::npos;
    }

    // The token at t[i]: a cursor's attribute (c%FOUND...) becomes the local that holds it.
    bool CursorAttributeAt(Tokens& out) {
        // On success the three tokens of c%FOUND become one word, and i is left on the last of
        // them, because the caller's loop then steps past it. On false neither i nor `out` has
        // changed, and the caller copies the token itself.
        size_t id = CursorNamed(t[i]);
        if (id == std::string::npos || !t[i + 1].IsOp("%")) return false;
        std::string attribute = core::UpperCase(t[i + 2].text);
        if (attribute == "ROWTYPE" || attribute == "TYPE") return false;  // a declaration's type
        bool known = false;
        for (auto a : kCursorAttributes) known = known || attribute == a;
        if (!known) Untranslatable(src, t[i + 2].pos, "cursor attribute %" + attribute);
        out.push_back(Token{Tok::Word, CursorAttribute(id, attribute), t[i].before, t[i].pos});
        i += 2;
        return true;
    }

    // A name in RAISE or WHEN: PL/SQL's own, or "#n" for the declared one it names.
    std::string ExceptionName(const Token& k) {
        std::string name = core::UpperCase(k.text);
        // Declared names are searched before the predefined ones, so a block that declares its own
        // NO_DATA_FOUND gets that one and not ORA-01403's.
        for (auto scope = exceptionScopes.rbegin(); scope != exceptionScopes.rend(); ++scope)
            for (auto& [declared, n] : *scope)
                if (declared == name) return UserExceptionName(n);
        if (FindPredefined(name)) return name;
        throw Ora(6550, "PLS-00201: identifier '" + name + "' must be declared", std::string(src), k.pos);
    }

    [[noreturn]] void Fail(const std::string& why) { Untranslatable(src, t[i].pos, why); }
    [[noreturn]] void Unsupported(int pos, const std::string& construct) {
        Untranslatable(src, pos, std::string(kNotSupported) + construct);
    }
    void Expect(std::string_view w) {
        if (!t[i].IsWord(w)) Fail("expected " + std::string(w));
        ++i;
    }
    void Semicolon() {
        if (t[i].IsOp(";")) ++i;
        else Fail("expected ;");
    }
    // Copies tokens up to, but not including, a stop word or semicolon outside parentheses, and
    // leaves i on it for the caller to check with Expect or Semicolon. In IF f(a, b) > 1 THEN it
    // returns "f(a, b) > 1" with i on THEN. Running into the end of the text is an error.
    Tokens Until(std::initializer_list<std::string_view> words, bool semicolon) {
        Tokens out;
        int depth = 0;
        for (; t[i].kind != Tok::End; ++i) {
            if (t[i].IsOp("(")) ++depth;
            else if (t[i].IsOp(")")) --depth;
            // Inside parentheses neither a semicolon nor a stop word ends the run, so a CASE ...
            // THEN in parentheses stays part of the expression.
            if (depth == 0) {
                if (semicolon && t[i].IsOp(";")) break;
                bool stop = false;
                for (auto w : words) stop = stop || t[i].IsWord(w);
                if (stop) break;
            }
            if (!CursorAttributeAt(out)) out.push_back(t[i]);
        }
        if (t[i].kind == Tok::End) Fail("unexpected end of block");
        return out;
    }

    std::unique_ptr<Stmt> ParseBlock() {
        auto s = std::make_unique<Stmt>();
        s->kind = Kind::Block;
        s->pos = t[i].pos;
        exceptionScopes.emplace_back();
        cursorScopes.emplace_back();
        // Pops the scopes in a destructor so that they also go when parsing throws. Both vectors
        // have the same type, so one helper serves the two.
        struct PopScope {
            std::vector<std::vector<std::pair<std::string, size_t>>>& v;
            ~PopScope() { v.pop_back(); }
        } popScope{exceptionScopes}, popCursors{cursorScopes};
        if (t[i].IsWord("DECLARE")) {
            ++i;
            while (!t[i].IsWord("BEGIN")) {
                // Also what ends the loop when the text runs out before BEGIN, as End is not a
                // word.
                if (t[i].kind != Tok::Word) Fail("declaration expected");
                if (t[i + 1].IsWord("EXCEPTION")) {
                    // The exception's number is its position in exceptionCodes, so the name has to
                    // be recorded before the code is appended.
                    exceptionScopes.back().emplace_back(core::UpperCase(t[i].text), exceptionCodes.size());
                    exceptionCodes.push_back(0);
                    i += 2;
                    Semicolon();
                } else if (t[i].IsWord("PRAGMA") && t[i + 1].IsWord("EXCEPTION_INIT")) {
                    ExceptionInit();
                } else if (t[i].IsWord("CURSOR")) {
                    s->cursors.push_back(Cursor());
                } else {
                    // Any other word is taken as the name of a local; Declaration turns away the
                    // words that open something it does not hold.
                    s->decls.push_back(Declaration());
                }
            }
        }
        Expect("BEGIN");
        // Statements stops on the word without consuming it, which lets the same END close a block
        // with or without handlers.
        s->bodies.push_back(Statements({"EXCEPTION", "END"}));
        if (t[i].IsWord("EXCEPTION")) {
            ++i;
            while (t[i].IsWord("WHEN")) {
                ++i;
                Handler h;
                for (;;) {
                    // OTHERS is tested first because ExceptionName would refuse it: it is neither
                    // declared nor predefined.
                    h.names.push_back(t[i].IsWord("OTHERS") ? std::string("OTHERS") : ExceptionName(t[i]));
                    ++i;
                    if (t[i].IsWord("OR")) ++i;
                    else break;
                }
                Expect("THEN");
                h.body = Statements({"WHEN", "END"});
                s->handlers.push_back(std::move(h));
            }
        }
        Expect("END");
        // The label after END is skipped without being compared with anything.
        if (t[i].kind == Tok::Word) ++i;  // END label
        if (t[i].IsOp(";")) ++i;
        return s;
    }

    // CURSOR name [(parameter [IN] type [:= | DEFAULT value], ...)] IS query;
    size_t Cursor() {
        CursorDecl c;
        c.pos = t[i].pos;
        ++i;
        if (t[i].kind != Tok::Word) Fail("cursor name expected");
        c.name = core::UpperCase(t[i].text);
        ++i;
        if (t[i].IsOp("(")) {
            // MatchParen can rely on a closing parenthesis because RejectUnbalanced ran before
            // parsing.
            size_t close = MatchParen(t, i);
            size_t start = i + 1;
            int depth = 0;
            // Runs up to and including the closing parenthesis, which ends the last parameter as a
            // comma ends the others. Only commas outside inner parentheses count: (a NUMBER, b
            // NUMBER := f(1, 2)) gives two parameters. An empty list () is refused by Parameter.
            for (size_t k = i + 1; k <= close; ++k) {
                if (t[k].IsOp("(")) ++depth;
                else if (t[k].IsOp(")") && k < close) --depth;
                if (k < close && !(depth == 0 && t[k].IsOp(","))) continue;
                c.params.push_back(Parameter(start, k));
                start = k + 1;
            }
            i = close + 1;
        }
        if (t[i].IsWord("RETURN")) Unsupported(t[i].pos, "a cursor's RETURN type");
        Expect("IS");
        c.query = Until({}, true);
        Semicolon();
        if (c.query.empty() || !(c.query[0].IsWord("SELECT") || c.query[0].IsWord("WITH") || c.query[0].IsOp("(")))
            Untranslatable(src, c.pos, "cursor " + c.name + " without a query");
        size_t id = cursors.size();
        cursors.push_back(std::move(c));
        // Registered only after its query has been read, so the name is not yet a cursor inside
        // its own query. The name is taken from the stored copy because c has been moved from.
        cursorScopes.back().emplace_back(cursors.back().name, id);
        return id;
    }

    // A cursor's parameter in t[from, to): name [IN] type [:= | DEFAULT value]. A formal
    // parameter has no size or precision (Oracle allows none): only its kind is kept.
    Decl Parameter(size_t from, size_t to) {
        Decl d;
        if (from >= to || t[from].kind != Tok::Word) Untranslatable(src, t[from].pos, "cursor parameter expected");
        d.pos = t[from].pos;
        d.name = core::UpperCase(t[from].text);
        size_t k = from + 1;
        if (t[k].IsWord("IN")) ++k;
        size_t end = k;
        while (end < to && !t[end].IsOp(":=") && !t[end].IsWord("DEFAULT")) ++end;
        // The type ends at the default, if there is one, so the default's own tokens cannot be
        // mistaken for type arguments.
        d.type = TypeOfTokens(t, k, end);
        d.type.precision = d.type.scale = 0;
        if (d.type.kind == LocalType::Kind::Text) d.type.length = 0;
        if (end < to) d.init.assign(t.begin() + end + 1, t.begin() + to);
        return d;
    }

    // OPEN c [(arguments)]; FETCH c INTO targets; CLOSE c;
    std::unique_ptr<Stmt> CursorStatement(std::unique_ptr<Stmt> s) {
        const Token& k = t[i];
        s->kind = k.IsWord("OPEN") ? Kind::Open : k.IsWord("FETCH") ? Kind::Fetch : Kind::Close;
        ++i;
        // Resolved while parsing, so the runner never searches for a cursor by name and an
        // undeclared cursor is reported before anything in the block has run.
        s->cursor = CursorNamed(t[i]);
        if (s->cursor == std::string::npos)
            throw Ora(6550, "PLS-00201: identifier '" + core::UpperCase(t[i].text) + "' must be declared",
                      std::string(src), t[i].pos);
        ++i;
        if (s->kind == Kind::Open && t[i].IsOp("(")) {
            size_t close = MatchParen(t, i);
            // Includes both parentheses, which Split needs to tell the outer pair from nested
            // ones.
            Tokens all(t.begin() + i, t.begin() + close + 1);
            i = close + 1;
            Split(all, 1, s.get());
        } else if (s->kind == Kind::Fetch) {
            if (t[i].IsWord("BULK")) Unsupported(t[i].pos, "BULK COLLECT");
            Expect("INTO");
            Tokens targets = Until({}, true);
            Tokens cur;
            // One entry in args per target. Fetch later compares their number with the number of
            // columns in the row.
            for (auto& x : targets) {
                if (x.IsOp(",")) {
                    s->args.push_back(cur);
                    cur.clear();
                } else {
                    cur.push_back(x);
                }
            }
            s->args.push_back(cur);
        }
        Semicolon();
        return s;
    }

    // PRAGMA EXCEPTION_INIT(name, -code): the declared exception stands for that error.
    void ExceptionInit() {
        int at = t[i].pos;
        i += 2;
        if (!t[i].IsOp("(")) Fail("expected (");
        ++i;
        std::string name = ExceptionName(t[i]);
        // Only a declared exception has a code to set; a predefined name comes back without the
        // leading # and is refused.
        if (name[0] != '#') Untranslatable(src, t[i].pos, "EXCEPTION_INIT of " + name);
        ++i;
        if (!t[i].IsOp(",")) Fail("expected ,");
        ++i;
        bool negative = t[i].IsOp("-");
        if (negative) ++i;
        if (t[i].kind != Tok::Number) Fail("expected an error number");
        long code = std::atol(t[i].text.c_str());
        // Oracle takes the negative numbers of errors (and 100 for NO_DATA_FOUND).
        if (!(negative && code > 0 && code < 1000000) && !(!negative && code == 100))
            throw Ora(6550, "PLS-00701: illegal ORACLE error number " + std::string(negative ? "-" : "") + t[i].text +
                                " for PRAGMA EXCEPTION_INIT",
                      std::string(src), at);
        // Stored without its sign, to compare directly with EngineError::Code(): -1 is kept as 1,
        // and 100 becomes 1403, the code NO_DATA_FOUND has here.
        exceptionCodes[std::stoul(name.substr(1))] = code == 100 ? 1403 : static_cast<int>(code);
        ++i;
        if (!t[i].IsOp(")")) Fail("expected )");
        ++i;
        Semicolon();
    }

    // name [CONSTANT] type [NOT NULL] [:= | DEFAULT expression];  only scalars are held.
    Decl Declaration() {
        Decl d;
        d.pos = t[i].pos;
        d.name = core::UpperCase(t[i].text);
        if (d.name == "TYPE" || d.name == "SUBTYPE") Unsupported(d.pos, "TYPE declarations (records, collections)");
        if (d.name == "PRAGMA") Unsupported(d.pos, "PRAGMA");
        if (d.name == "PROCEDURE" || d.name == "FUNCTION") Unsupported(d.pos, "local procedures and functions");
        ++i;
        Tokens decl = Until({}, true);
        Semicolon();
        // The added End lets the scans below look at the token after the current one without a
        // length check; it is cut off again when the default is copied.
        decl.push_back(Token{Tok::End, "", "", t[i].pos});
        size_t k = 0;
        if (decl[k].IsWord("CONSTANT")) {
            d.constant = true;
            ++k;
        }
        size_t end = k;
        // NOT ends the type as well, so in NUMBER(5) NOT NULL := 0 the type is only NUMBER(5).
        while (decl[end].kind != Tok::End && !decl[end].IsOp(":=") && !decl[end].IsWord("DEFAULT") &&
               !decl[end].IsWord("NOT"))
            ++end;
        if (end == k) Untranslatable(src, d.pos, "declaration of " + d.name + " without a type");
        for (size_t j = k; j + 1 < end; ++j) {
            if (!decl[j].IsOp("%")) continue;
            if (decl[j + 1].IsWord("ROWTYPE")) Unsupported(decl[j + 1].pos, "%ROWTYPE");
            if (!decl[j + 1].IsWord("TYPE")) Untranslatable(src, decl[j + 1].pos, "declaration of " + d.name);
            // Gathers the name parts before the % and leaves out the dots. Quoted parts are put in
            // upper case like the plain ones.
            for (size_t n = k; n < j; ++n)
                if (decl[n].kind == Tok::Word || decl[n].kind == Tok::Quoted)
                    d.typeOf.push_back(core::UpperCase(decl[n].text));
        }
        // With %TYPE the type cannot be known yet, because a column's type comes from the
        // catalogue when the block runs.
        if (d.typeOf.empty()) d.type = TypeOfTokens(decl, k, end);
        if (decl[end].IsWord("NOT") && decl[end + 1].IsWord("NULL")) {
            d.notNull = true;
            end += 2;
        }
        if (decl[end].IsOp(":=") || decl[end].IsWord("DEFAULT"))
            d.init.assign(decl.begin() + end + 1, decl.end() - 1);
        return d;
    }

    // Reads statements up to one of the stop words and leaves i on it. The caller decides what the
    // word means, for example whether ELSIF starts another branch.
    Body Statements(std::initializer_list<std::string_view> stop) {
        Body body;
        for (;;) {
            if (t[i].kind == Tok::End) Fail("unexpected end of block");
            bool done = false;
            for (auto w : stop) done = done || t[i].IsWord(w);
            if (done) return body;
            body.push_back(Statement());
        }
    }

    std::unique_ptr<Stmt> Statement() {
        // Parsing and running recurse once per level: a limit keeps both off the stack's end.
        if (depth >= kMaxNesting) Fail("statements nested deeper than " + std::to_string(kMaxNesting) + " levels");
        // Lowers the count on every way out, an exception or an early return included, so that
        // depth measures nesting and not the number of statements read.
        struct Level {
            size_t& d;
            explicit Level(size_t& depth) : d(depth) { ++d; }
            ~Level() { --d; }
        } level{depth};
        // Stays on the statement's first token while i moves on, so the tests below keep asking
        // about the same word.
        const Token& k = t[i];
        if (k.IsWord("BEGIN") || k.IsWord("DECLARE")) return ParseBlock();
        auto s = std::make_unique<Stmt>();
        s->pos = k.pos;
        // The semicolon is part of the test, so a NULL followed by anything else is not taken for
        // the empty statement. The node already has kind Null by default.
        if (k.IsWord("NULL") && t[i + 1].IsOp(";")) {
            i += 2;
            return s;
        }
        if (k.IsWord("COMMIT") || k.IsWord("ROLLBACK")) {
            s->kind = k.IsWord("COMMIT") ? Kind::Commit : Kind::Rollback;
            ++i;
            if (t[i].IsWord("WORK")) ++i;
            Semicolon();
            return s;
        }
        if (k.IsWord("IF")) {
            s->kind = Kind::If;
            ++i;
            // Each turn reads one condition and its branch, which keeps args and bodies in step;
            // an ELSE then adds a body without a condition.
            for (;;) {
                s->args.push_back(Until({"THEN"}, false));
                Expect("THEN");
                s->bodies.push_back(Statements({"ELSIF", "ELSE", "END"}));
                if (t[i].IsWord("ELSIF")) {
                    ++i;
                    continue;
                }
                break;
            }
            if (t[i].IsWord("ELSE")) {
                ++i;
                s->bodies.push_back(Statements({"END"}));
                s->hasElse = true;
            }
            Expect("END");
            Expect("IF");
            Semicolon();
            return s;
        }
        // Has to come before the cursor statements: OPEN c FOR also has a word after OPEN and
        // would otherwise be read as opening a declared cursor.
        Refuse(k);
        if (k.IsWord("CASE")) return CaseStatement(std::move(s));
        // Requiring a word next keeps these usable as names: in open := 1 the next token is an
        // operator, and the statement goes on to be read as an assignment.
        if ((k.IsWord("OPEN") || k.IsWord("FETCH") || k.IsWord("CLOSE")) && t[i + 1].kind == Tok::Word)
            return CursorStatement(std::move(s));
        if (k.IsWord("FOR") || k.IsWord("WHILE") || k.IsWord("LOOP")) {
            if (k.IsWord("FOR")) {
                ++i;
                s->name = core::UpperCase(t[i].text);
                ++i;
                Expect("IN");
                if (t[i].IsWord("REVERSE")) {
                    s->reverse = true;
                    ++i;
                }
                if (t[i].IsOp("(") && !s->reverse) {
                    s->kind = Kind::ForCursor;
                    // Takes the query between the parentheses without the parentheses themselves.
                    size_t close = MatchParen(t, i);
                    for (++i; i < close; ++i)
                        if (!CursorAttributeAt(s->a)) s->a.push_back(t[i]);
                    i = close + 1;
                } else if (!s->reverse && CursorNamed(t[i]) != std::string::npos) {
                    // FOR r IN cursor [(arguments)] LOOP
                    s->kind = Kind::ForCursor;
                    s->cursor = CursorNamed(t[i]);
                    ++i;
                    if (t[i].IsOp("(")) {
                        size_t close = MatchParen(t, i);
                        Tokens all(t.begin() + i, t.begin() + close + 1);
                        i = close + 1;
                        Split(all, 1, s.get());
                    }
                } else {
                    s->kind = Kind::ForRange;
                    Tokens all = Until({"LOOP"}, false);
                    // lower .. upper
                    size_t dots = 0;
                    while (dots < all.size() && !all[dots].IsOp("..")) ++dots;
                    if (dots == all.size()) {
                        // Without ".." a leading word was most likely meant as a cursor.
                        // CursorNamed did not find it, so it is reported as undeclared rather than
                        // as a malformed range.
                        if (!all.empty() && all[0].kind == Tok::Word && !s->reverse)
                            throw Ora(6550,
                                      "PLS-00201: identifier '" + core::UpperCase(all[0].text) + "' must be declared",
                                      std::string(src), all[0].pos);
                        Fail("FOR loop without ..");
                    }
                    // The bounds are whatever stands on either side of the first "..": 1 .. n + 1
                    // gives "1" and "n + 1".
                    s->a.assign(all.begin(), all.begin() + dots);
                    s->b.assign(all.begin() + dots + 1, all.end());
                }
            } else if (k.IsWord("WHILE")) {
                s->kind = Kind::While;
                ++i;
                s->a = Until({"LOOP"}, false);
            } else {
                s->kind = Kind::Loop;
            }
            Expect("LOOP");
            s->bodies.push_back(Statements({"END"}));
            Expect("END");
            Expect("LOOP");
            Semicolon();
            return s;
        }
        if (k.IsWord("EXIT")) {
            s->kind = Kind::Exit;
            ++i;
            if (t[i].IsWord("WHEN")) {
                ++i;
                // Left empty by a plain EXIT, which Exec reads as unconditional.
                s->a = Until({}, true);
            }
            Semicolon();
            return s;
        }
        if (k.IsWord("RAISE")) {
            s->kind = Kind::Raise;
            ++i;
            // Resolved here against the blocks around the RAISE, so an unknown exception fails
            // before the block runs.
            if (t[i].kind == Tok::Word) s->name = ExceptionName(t[i++]);
            Semicolon();
            return s;
        }
        if (k.IsWord("RAISE_APPLICATION_ERROR")) {
            s->kind = Kind::RaiseApp;
            ++i;
            Tokens all = Until({}, true);
            Semicolon();
            Split(all, 1, s.get());
            return s;
        }
        if (k.IsWord("SELECT") || k.IsWord("INSERT") || k.IsWord("UPDATE") || k.IsWord("DELETE") || k.IsWord("LOCK") ||
            k.IsWord("WITH")) {
            s->kind = Kind::Sql;
            s->a = Until({}, true);
            Semicolon();
            return s;
        }
        // target := expression
        {
            // Looks ahead for := before the first parenthesis or semicolon. A parenthesis that
            // comes first means a call, whose arguments are read further down.
            size_t j = i;
            while (t[j].kind != Tok::End && !t[j].IsOp(";") && !t[j].IsOp(":=") && !t[j].IsOp("(")) ++j;
            if (t[j].IsOp(":=")) {
                s->kind = Kind::Assign;
                // The target is kept as written. Assign decides at run time whether it is a bind
                // or a local, so a statement may begin with a bind here although a call may not.
                s->a.assign(t.begin() + i, t.begin() + j);
                i = j + 1;
                s->b = Until({}, true);
                Semicolon();
                return s;
            }
        }
        // A call: name[.name...] [(args)]
        if (k.kind != Tok::Word) Fail("statement expected");
        s->kind = Kind::Call;
        std::string name = core::UpperCase(t[i].text);
        ++i;
        // Joins a qualified name into one upper-case string, such as PKG.PROC, which is how
        // FindRoutine is asked for it.
        while (t[i].IsOp(".")) {
            name += "." + core::UpperCase(t[i + 1].text);
            i += 2;
        }
        s->name = name;
        if (t[i].IsOp("(")) {
            size_t close = MatchParen(t, i);
            Tokens all;
            for (; i <= close; ++i)
                if (!CursorAttributeAt(all)) all.push_back(t[i]);
            Split(all, 1, s.get());
        }
        Semicolon();
        return s;
    }

    // CASE [selector] WHEN x THEN ... [ELSE ...] END CASE: the branches of an IF whose
    // conditions are "(selector) = (x)" for a simple CASE.
    std::unique_ptr<Stmt> CaseStatement(std::unique_ptr<Stmt> s) {
        s->kind = Kind::Case;
        ++i;
        Tokens selector;
        // A searched CASE has WHEN directly after CASE and leaves the selector empty, which is
        // what tells the two forms apart below.
        if (!t[i].IsWord("WHEN")) selector = Until({"WHEN"}, false);
        if (!t[i].IsWord("WHEN")) Fail("expected WHEN");
        while (t[i].IsWord("WHEN")) {
            ++i;
            Tokens cond = Until({"THEN"}, false);
            if (cond.empty()) Fail("expected a condition");
            if (!selector.empty()) {
                // CASE n WHEN 1 becomes (n) = (1). The parentheses keep an operator of lower
                // precedence on either side from changing the comparison. A NULL selector equals
                // nothing, not even WHEN NULL, and ends in ELSE or in ORA-06592. Tokens made here
                // have position -1, as they stand nowhere in the source.
                Tokens eq{Token{Tok::Op, "(", " ", -1}};
                eq.insert(eq.end(), selector.begin(), selector.end());
                for (const char* op : {")", "=", "("}) eq.push_back(Token{Tok::Op, op, " ", -1});
                eq.insert(eq.end(), cond.begin(), cond.end());
                eq.push_back(Token{Tok::Op, ")", " ", -1});
                cond = std::move(eq);
            }
            s->args.push_back(std::move(cond));
            Expect("THEN");
            s->bodies.push_back(Statements({"WHEN", "ELSE", "END"}));
        }
        if (t[i].IsWord("ELSE")) {
            ++i;
            s->bodies.push_back(Statements({"END"}));
            s->hasElse = true;
        }
        Expect("END");
        Expect("CASE");
        if (t[i].kind == Tok::Word) ++i;  // END CASE label
        Semicolon();
        return s;
    }

    // Statements outside the executor's subset, named instead of failing as a
    // malformed call.
    void Refuse(const Token& k) {
        // The tests look at the following token too, so that a routine or variable that merely
        // shares one of these names is not refused.
        const Token& next = t[i + 1];
        bool word = next.kind == Tok::Word;
        if (k.IsWord("MERGE") && next.IsWord("INTO")) Unsupported(k.pos, "MERGE");
        if (k.IsWord("OPEN") && word && t[i + 2].IsWord("FOR")) Unsupported(k.pos, "OPEN ... FOR (cursor variables)");
        if (k.IsWord("EXECUTE") && next.IsWord("IMMEDIATE")) Unsupported(k.pos, "EXECUTE IMMEDIATE");
        if (k.IsWord("FORALL") && word) Unsupported(k.pos, "FORALL");
        if (k.IsWord("GOTO") && word) Unsupported(k.pos, "GOTO");
        if (k.IsOp("<") && next.IsOp("<")) Unsupported(k.pos, "labels (<<name>>)");
        if ((k.IsWord("RETURN") || k.IsWord("CONTINUE")) && (next.IsOp(";") || word))
            Unsupported(k.pos, core::UpperCase(k.text));
    }

    // Splits "(a, b => c)" (starting at `open`) into the statement's args.
    static void Split(const Tokens& all, size_t open, Stmt* s) {
        size_t start = open;
        if (all.empty()) return;
        if (!all[0].IsOp("(")) start = open;  // RAISE_APPLICATION_ERROR (..)
        int depth = 0;
        Tokens cur;
        // Drops the outer parentheses, keeps nested ones and cuts only at commas of the first
        // level: (a, f(b, c), d => 1) gives the arguments "a", "f(b, c)" and "1". An empty list
        // gives none.
        for (size_t k = 0; k < all.size(); ++k) {
            if (all[k].IsOp("(")) {
                if (depth++ == 0) continue;
            } else if (all[k].IsOp(")")) {
                if (--depth == 0) break;
            } else if (depth == 1 && all[k].IsOp(",")) {
                s->args.push_back(cur);
                cur.clear();
                continue;
            }
            if (depth >= 1) cur.push_back(all[k]);
        }
        if (!cur.empty()) s->args.push_back(cur);
        for (auto& a : s->args) {
            std::string n;
            // The name and the arrow are taken off, so args holds only the expression. In the
            // example above argNames becomes "", "", "D".
            if (a.size() > 2 && a[1].IsOp("=>")) {
                n = core::UpperCase(a[0].text);
                a.erase(a.begin(), a.begin() + 2);
            }
            s->argNames.push_back(n);
        }
        (void)start;
    }
};

// Every "(" of the block closes: the parser and the translator take a matching ")" for granted.
void RejectUnbalanced(const Tokens& t, std::string_view src) {
    // Positions of the parentheses still open. A ")" with none open fails where it stands; at the
    // end the innermost one left open is reported.
    std::vector<int> open;
    for (const Token& k : t) {
        if (k.IsOp("(")) open.push_back(k.pos);
        else if (k.IsOp(")")) {
            if (open.empty()) throw Ora(933, "SQL command not properly ended", std::string(src), k.pos);
            open.pop_back();
        }
    }
    if (!open.empty()) throw Ora(907, "missing right parenthesis", std::string(src), open.back());
}

// Thrown by EXIT and caught by the nearest enclosing loop. It is not an EngineError, so WHEN
// OTHERS in a block between the two does not swallow it, while the destructors on the way still
// restore locals and close cursors.
struct ExitLoop {};

// Executes one parsed block for one attempt. It takes copies of the exception codes and cursors
// but writes the translations it makes for statements into the tree, so a second Runner over the
// same tree finds them. The host, the source text and the binds are held by reference and must
// outlive it.
class Runner {
public:
    Runner(BlockHost& e, std::string_view src, Binds& binds, std::vector<int> exceptionCodes,
           std::vector<CursorDecl> cursors)
        : e_(e),
          src_(src),
          binds_(binds),
          exceptionCodes_(std::move(exceptionCodes)),
          cursors_(std::move(cursors)),
          cursorStates_(cursors_.size()) {}

    // Declarations are evaluated outside the try, so an error in an initial value goes to the
    // enclosing block and not to this block's own handlers. A block entered again, inside a loop
    // for example, declares everything afresh but reuses its cached translations.
    void Block(Stmt& s) {
        LocalScope scope(*this);
        for (size_t n = 0; n < s.decls.size(); ++n) {
            Decl& d = s.decls[n];
            LocalType type = Resolve(d);
            Value v;
            FieldType from = FieldType::Unknown;
            // Evaluated in order, before the local itself is declared, so a default may use the
            // declarations above it. Slots from 1000 on belong to the declarations.
            if (!d.init.empty()) v = Eval(d.init, s, 1000 + n, &from);
            v = Store(type, std::move(v), from);  // the initial value, constant or not
            scope.Declare(d.name, type, std::move(v));
        }
        // The block's cursors start closed, and close when it ends.
        for (size_t id : s.cursors)
            for (auto a : kCursorAttributes) scope.Declare(CursorAttribute(id, a), LocalType{}, Value());
        // Releases the rows on any way out. It is destroyed before `scope`, so the attribute
        // locals need no update here: they disappear right after.
        struct CloseCursors {
            Runner& r;
            const std::vector<size_t>& ids;
            ~CloseCursors() {
                for (size_t id : ids) r.cursorStates_[id] = CursorState{};
            }
        } closeCursors{*this, s.cursors};
        for (size_t id : s.cursors) SetCursor(id);
        try {
            Run(s.bodies[0]);
        } catch (const EngineError& err) {
            Handler* h = Find(s, err);
            // Rethrows the same object, so a UserException keeps its id for the handlers of an
            // enclosing block.
            if (!h) throw;
            // SQLCODE is the error's negative number; NO_DATA_FOUND's is +100, as in ANSI
            // SQL, and a declared exception no error stands for is +1.
            auto user = dynamic_cast<const UserException*>(&err);
            // A declared exception tied to an error by EXCEPTION_INIT has that error's code and is
            // reported like the error itself.
            bool plain = user && err.Code() == 6510;
            locals_["SQLCODE"] =
                Value(static_cast<std::int64_t>(plain ? 1 : err.Code() == 1403 ? 100 : -err.Code()));
            locals_["SQLERRM"] = Value(plain ? std::string("User-Defined Exception") : std::string(err.what()));
            names_.insert("SQLCODE");
            names_.insert("SQLERRM");
            // Lets a RAISE without a name find the error. It is a stack because a handler can
            // contain a block with handlers of its own; the inner error is popped even when its
            // handler throws.
            current_.push_back(std::current_exception());
            struct Pop {
                std::vector<std::exception_ptr>& v;
                ~Pop() { v.pop_back(); }
            } pop{current_};
            // Runs outside the try above, so an error raised in a handler leaves this block, while
            // the block's locals and open cursors are still there for the handler to use.
            Run(h->body);
        }
    }

private:
    // Locals declared by a block (or a loop's index) hide the enclosing ones of the
    // same name until the block ends, when those come back with their values and types.
    class LocalScope {
    public:
        explicit LocalScope(Runner& r) : r_(r) {}
        LocalScope(const LocalScope&) = delete;
        LocalScope& operator=(const LocalScope&) = delete;
        // Saves whatever the name stood for, then installs the new value and type. Value, type and
        // name must change together, because the translator sees the names and SQL types while the
        // run reads the values.
        void Declare(const std::string& name, const LocalType& type, Value v) {
            Hidden h{name, r_.names_.count(name) > 0, {}, {}};
            if (h.declared) {
                h.value = std::move(r_.locals_[name]);
                auto t = r_.types_.find(name);
                if (t != r_.types_.end()) h.type = t->second;
            }
            hidden_.push_back(std::move(h));
            r_.names_.insert(name);
            r_.locals_[name] = std::move(v);
            r_.SetType(name, type);
        }
        ~LocalScope() {
            // Undone in reverse, so when a name was declared twice in one scope the value from
            // outside it is the one left at the end.
            for (auto it = hidden_.rbegin(); it != hidden_.rend(); ++it) {
                if (it->declared) {
                    r_.locals_[it->name] = std::move(it->value);
                    // A hidden local without an entry in types_ was saved with the default type,
                    // and SetType turns that back into no entry.
                    r_.SetType(it->name, it->type);
                } else {
                    r_.locals_.erase(it->name);
                    r_.SetType(it->name, LocalType{});
                    r_.names_.erase(it->name);
                }
            }
        }

    private:
        struct Hidden {
            std::string name;
            bool declared;
            Value value;
            LocalType type;
        };
        Runner& r_;
        std::vector<Hidden> hidden_;
    };

    // A local's type, and the type its value has in SQL (none for the unchecked kinds).
    void SetType(const std::string& name, const LocalType& type) {
        using K = LocalType::Kind;
        // An unchecked local without restrictions has no entry, which is how Assign knows to store
        // its value as it comes. One of kind Any that is constant or NOT NULL keeps its entry so
        // that the rule is still enforced.
        if (type.kind == K::Any && !type.notNull && !type.constant) types_.erase(name);
        else types_[name] = type;
        switch (type.kind) {
            case K::Any: sqlTypes_.erase(name); break;
            case K::Number:
            case K::Binary: sqlTypes_[name] = FieldType::Float; break;
            case K::Text:
            case K::Char: sqlTypes_[name] = FieldType::String; break;
            case K::Date: sqlTypes_[name] = FieldType::DateTime; break;
        }
    }

    // Tries the handlers in the order written and returns the first that fits, or null. Predefined
    // names compare only the code, so WHEN NO_DATA_FOUND also takes a declared exception tied to
    // 1403.
    Handler* Find(Stmt& s, const EngineError& err) const {
        auto user = dynamic_cast<const UserException*>(&err);
        for (auto& h : s.handlers)
            for (auto& n : h.names) {
                if (n == "OTHERS") return &h;
                if (n[0] == '#') {
                    // A declared exception: itself, or the error EXCEPTION_INIT tied it to.
                    size_t id = std::stoul(n.substr(1));
                    // 0 means tied to no error. The test for it keeps such an exception from
                    // matching by code, leaving only the id.
                    int code = exceptionCodes_[id];
                    if ((user && user->Id() == static_cast<int>(id)) || (code && err.Code() == code)) return &h;
                    continue;
                }
                const Predefined* p = FindPredefined(n);
                if (p && err.Code() == p->code) return &h;
            }
        return nullptr;
    }

    // The declared type, "%TYPE" read now: a local's (with its NOT NULL), else a
    // column's from the catalogue (without it, as Oracle).
    LocalType Resolve(const Decl& d) {
        LocalType type = d.type;
        if (!d.typeOf.empty()) {
            std::string full = d.typeOf[0];
            for (size_t n = 1; n < d.typeOf.size(); ++n) full += "." + d.typeOf[n];
            auto local = types_.find(full);
            // Only a single name can be a local, and it must have a type entry. An unchecked local
            // without restrictions has none and is not found this way.
            if (d.typeOf.size() == 1 && local != types_.end() && names_.count(full)) {
                type = local->second;
            } else {
                std::string declared, table;
                if (d.typeOf.size() >= 2) {
                    // All parts but the last name the table and the last is the column: {"HR",
                    // "EMP", "SAL"} asks for SAL of the table HR, EMP.
                    table = TableKey(std::vector<std::string>(d.typeOf.begin(), d.typeOf.end() - 1));
                    declared = e_.ColumnType(table, d.typeOf.back());
                }
                // Tells a missing column from a missing table: if the table has columns but not
                // this one, the component is at fault, and otherwise the whole name is undeclared.
                if (declared.empty() && !table.empty() && !e_.Columns(table).empty())
                    throw Ora(6550, "PLS-00302: component '" + d.typeOf.back() + "' must be declared",
                              std::string(src_), d.pos);
                if (declared.empty())
                    throw Ora(6550, "PLS-00201: identifier '" + full + "' must be declared", std::string(src_), d.pos);
                Tokens t = Tokenize(declared);
                // The last token is Tokenize's End and stays outside the range.
                type = TypeOfTokens(t, 0, t.size() - 1);
            }
        }
        // Replaced rather than combined: a local declared with the %TYPE of a constant is not
        // itself constant. NOT NULL below is combined, so it does carry over.
        type.constant = d.constant;
        type.notNull = type.notNull || d.notNull;
        return type;
    }

    // A value assigned to a local of `type`, converted and checked as Oracle does;
    // `from` is the value's own type (a date becomes text by the session's format).
    Value Store(const LocalType& type, Value v, FieldType from) const {
        using K = LocalType::Kind;
        // Oracle treats empty text as NULL. This has to precede the NOT NULL check, so that '' is
        // refused there too.
        if (v.IsText() && v.Text().empty()) v = Value();
        if (v.IsNull()) {
            if (type.notNull) throw Ora(6502, "PL/SQL: numeric or value error");
            return v;
        }
        if (type.kind == K::Any || v.IsBlob()) return v;
        const NlsSettings& nls = e_.BlockEngine().Session().Nls();
        bool date = from == FieldType::Date || from == FieldType::DateTime;
        if (type.kind == K::Text || type.kind == K::Char) {
            // Text stays as it is, a day number is formatted as a date, an integer is written
            // digit by digit without passing through a double, and any other number uses the
            // session's decimal separator.
            std::string text = v.IsText()    ? v.Text()
                               : date        ? DateToChar(v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float(),
                                                          "", nls)
                               : v.IsInteger() ? std::to_string(v.Integer())
                                               : NumberToText(v.Float(), nls);
            size_t chars = 0;
            // Counts UTF-8 characters by skipping continuation bytes, whose top bits are 10: "é"
            // is two bytes and counts as one.
            for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
            if (type.length && chars > type.length)
                throw Ora(6502, "PL/SQL: numeric or value error: character string buffer too small");
            // The subtraction cannot wrap: a CHAR length is at least 1, and the check above has
            // already refused longer text. 'ab' in CHAR(5) gets three blanks.
            if (type.kind == K::Char) text.append(type.length - chars, ' ');
            return Value(std::move(text));
        }
        if (type.kind == K::Date) {
            if (v.IsText()) return Value(CharToDate(v.Text(), "", nls, e_.BlockEngine().Session().SysDate()));
            return v;
        }
        // NUMBER, NUMBER(p,s), PLS_INTEGER. A whole number in text is that integer, as the
        // engine reads one: a key past 2^53 through a double would become its neighbour.
        if (std::int64_t whole = 0; v.IsText() && WholeNumberText(v.Text(), whole)) v = Value(whole);
        double d = 0;
        if (v.IsText()) {
            try {
                d = CharToNumber(v.Text(), "", nls);
            } catch (const EngineError&) {
                // The conversion reports ORA-01722, but an assignment in PL/SQL fails as
                // VALUE_ERROR, so the code is changed for the handlers to match.
                throw Ora(6502, "PL/SQL: numeric or value error: character to number conversion error");
            }
        } else {
            d = v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float();
        }
        if (type.kind == K::Binary) {
            // Rounded first, so the range applies to the value that will be stored. Beyond
            // 2147483647 in size the error is ORA-01426; a value within that but outside the
            // subtype, such as 0 for POSITIVE, gives ORA-06502.
            d = core::RoundDecimal(d, 0);
            if (std::fabs(d) > 2147483647.0) throw Ora(1426, "numeric overflow");
            auto n = static_cast<std::int64_t>(d);
            if (n < type.low || n > type.high) throw Ora(6502, "PL/SQL: numeric or value error");
            return Value(n);
        }
        if (type.precision == 0) {
            if (v.IsInteger()) return v;
            return Value(core::DecimalValue(d));
        }
        if (v.IsInteger() && type.scale >= 0) {
            // Counted in digits: a double cannot tell 10^18 - 1 from 10^18.
            std::uint64_t n = v.Integer() < 0 ? 0 - static_cast<std::uint64_t>(v.Integer())
                                              : static_cast<std::uint64_t>(v.Integer());
            int digits = 0;
            for (; n; n /= 10) ++digits;
            // NUMBER(5,2) leaves three digits before the point: 999 passes and 1234 does not. A
            // zero counts as no digits.
            if (digits > type.precision - type.scale)
                throw Ora(6502, "PL/SQL: numeric or value error: number precision too large");
            return v;
        }
        if (!v.IsInteger() || type.scale < 0) d = core::RoundDecimal(d, type.scale);
        // Checked after rounding, because rounding can add a digit: for NUMBER(5,2) the limit is
        // 1000, and 999.996 rounds to 1000 and is refused. With NUMBER(5,-2) the limit is 10 to
        // the 7th.
        if (std::fabs(d) >= std::pow(10.0, type.precision - type.scale))
            throw Ora(6502, "PL/SQL: numeric or value error: number precision too large");
        if (v.IsInteger() && type.scale >= 0) return v;
        // Whole results go back to integers while a double still holds them exactly, which is the
        // case up to 2^53, a little over 9e15.
        if (type.scale <= 0 && std::fabs(d) < 9e15) return Value(static_cast<std::int64_t>(d));
        return Value(d);
    }

    void Run(Body& body) {
        for (auto& s : body) {
            // Before each statement, a handler's too: WHEN OTHERS cannot keep a cancelled block going.
            if (e_.BlockCancelled()) throw Ora(1013, "user requested cancel of current operation", std::string(src_));
            Exec(*s);
        }
    }

    // Passes pointers to the runner's own sets, so a translation sees the names, records and types
    // as they are when it is made.
    TranslateOptions Options() {
        TranslateOptions o;
        o.locals = &names_;
        o.records = &records_;
        o.localTypes = &sqlTypes_;
        o.target = e_.BlockTarget();
        return o;
    }

    // Returns the translation in the given slot and makes it on the first call. Once a slot is
    // filled, `tokens` is ignored, so two different expressions of one statement must not share a
    // slot: the second would run as the first. Arguments and conditions count from 0, cursor
    // parameters from 100, declarations from 1000.
    Translation& Translated(Stmt& s, size_t slot, const Tokens& tokens) {
        if (s.cache.size() <= slot) s.cache.resize(slot + 1);
        if (!s.cache[slot]) {
            // Works on a copy because the End marker and the SQL% replacement must not get into
            // the statement's own tokens.
            Tokens copy = tokens;
            copy.push_back(Token{Tok::End, "", "", 0});
            SyncRowcount(copy);
            s.cache[slot] = std::make_shared<Translation>(TranslateTokens(copy, src_, e_, Options()));
        }
        return *s.cache[slot];
    }

    // SQL%ROWCOUNT / SQL%FOUND / SQL%NOTFOUND read the last DML's count.
    void SyncRowcount(Tokens& t) {
        // SQL%ROWCOUNT becomes the local SQL$ROWCOUNT, SQL%FOUND becomes (SQL$ROWCOUNT > 0) and
        // SQL%NOTFOUND becomes (SQL$ROWCOUNT = 0). The parentheses keep the comparison whole
        // within a larger expression.
        for (size_t k = 0; k + 2 < t.size(); ++k) {
            if (!(t[k].IsWord("SQL") && t[k + 1].IsOp("%"))) continue;
            std::string what = core::UpperCase(t[k + 2].text);
            std::string before = t[k].before;
            Tokens with;
            Token rc{Tok::Word, "SQL$ROWCOUNT", before, t[k].pos};
            if (what == "ROWCOUNT") with = {rc};
            else if (what == "FOUND" || what == "NOTFOUND") {
                with = {Token{Tok::Op, "(", before, -1}, rc, Token{Tok::Op, what == "FOUND" ? ">" : "=", " ", -1},
                        Token{Tok::Number, "0", " ", -1}, Token{Tok::Op, ")", "", -1}};
                with[1].before = "";
            } else {
                Untranslatable(src_, t[k].pos, "SQL%" + what);
            }
            t.erase(t.begin() + k, t.begin() + k + 3);
            t.insert(t.begin() + k, with.begin(), with.end());
        }
        // Declared as a name even before a statement has set it, so that the translator takes it
        // for a local and not for a column.
        names_.insert("SQL$ROWCOUNT");
    }

    ExecResult RunSql(const Translation& tr, std::string_view text) { return e_.Run(tr, text, binds_, &locals_); }

    // A PL/SQL expression, run as a query of DUAL; `type`, when given, takes the
    // value's type. A text that is no number fails as PL/SQL's VALUE_ERROR here,
    // where the same conversion in a SQL statement is INVALID_NUMBER.
    // The query is built only the first time: later runs find its translation.
    Value Eval(const Tokens& expr, Stmt& s, size_t slot, FieldType* type = nullptr) {
        // A cached translation skips building the query, so a loop does not pay for it on each
        // turn.
        const Translation* tr = slot < s.cache.size() ? s.cache[slot].get() : nullptr;
        if (!tr) {
            Tokens q{Token{Tok::Word, "SELECT", "", -1}};
            q.insert(q.end(), expr.begin(), expr.end());
            if (q.size() > 1) q[1].before = " ";
            q.push_back(Token{Tok::Word, "FROM", " ", -1});
            q.push_back(Token{Tok::Word, "DUAL", " ", -1});
            tr = &Translated(s, slot, q);
        }
        auto r = e_.Run(*tr, src_, binds_, &locals_, true);
        // A query of DUAL without a condition yields one row, so the result of Next is not tested.
        r.rows->Next();
        if (type) *type = r.rows->Columns()[0].type;
        return r.rows->Get(0);
    }

    bool Condition(const Tokens& cond, Stmt& s, size_t slot) {
        // With the slot filled, Eval does not look at the tokens, so the bare condition can be
        // passed although the cached query is the CASE built below.
        if (slot < s.cache.size() && s.cache[slot]) {
            Value v = Eval(cond, s, slot);
            return v.IsInteger() && v.Integer() == 1;
        }
        // Wraps the condition as CASE WHEN (cond) THEN 1 ELSE 0 END. A condition that is NULL
        // falls to ELSE and counts as false, as PL/SQL requires for IF, WHILE and EXIT WHEN.
        Tokens q{Token{Tok::Word, "CASE", "", -1}, Token{Tok::Word, "WHEN", " ", -1}, Token{Tok::Op, "(", " ", -1}};
        q.insert(q.end(), cond.begin(), cond.end());
        for (const char* w : {")", "THEN", "1", "ELSE", "0", "END"}) {
            Tok k = w[0] == ')' ? Tok::Op : (w[0] == '1' || w[0] == '0') ? Tok::Number : Tok::Word;
            q.push_back(Token{k, w, " ", -1});
        }
        Value v = Eval(q, s, slot);
        return v.IsInteger() && v.Integer() == 1;
    }

    // Writes to a bind or a declared local; `from` tells Store what kind of value it is getting.
    // SELECT INTO, FETCH and the OUT parameters of calls also come through here, so they meet the
    // same checks as := does.
    void Assign(const Tokens& target, Value v, FieldType from = FieldType::Unknown) {
        if (target.size() == 1 && target[0].kind == Tok::Bind) {
            for (auto& b : binds_)
                if (core::SameText(b.name, target[0].text)) {
                    b.value = std::move(v);
                    return;
                }
            // A bind the caller did not supply is added as an output, so that the caller can read
            // the value after the block.
            binds_.push_back(Bind{target[0].text, FieldType::Unknown, ParamDir::Out, std::move(v)});
            return;
        }
        if (target.size() == 1 && target[0].kind == Tok::Word && names_.count(core::UpperCase(target[0].text))) {
            const std::string name = core::UpperCase(target[0].text);
            auto type = types_.find(name);
            // No entry means that there is nothing to check or convert.
            if (type == types_.end()) {
                locals_[name] = std::move(v);
                return;
            }
            if (type->second.constant)
                throw Ora(6550, "PLS-00363: expression '" + name + "' cannot be used as an assignment target",
                          std::string(src_), target[0].pos);
            locals_[name] = Store(type->second, std::move(v), from);
            return;
        }
        Untranslatable(src_, target.empty() ? -1 : target[0].pos,
                       "assignment target must be a bind or a declared variable");
    }

    void Exec(Stmt& s) {
        switch (s.kind) {
            case Kind::Null: return;
            case Kind::Block: return Block(s);
            case Kind::Commit:
                // What follows the COMMIT is again undone as one if the block fails.
                e_.BlockCommit();
                return;
            case Kind::Rollback: e_.BlockRollback(); return;
            case Kind::Sql: return Sql(s);
            case Kind::Assign: {
                FieldType from = FieldType::Unknown;
                Value v = Eval(s.b, s, 0, &from);
                return Assign(s.a, std::move(v), from);
            }
            case Kind::If:
            case Kind::Case:
                // The index serves as both the cache slot and the branch. Conditions after the
                // first true one are not evaluated.
                for (size_t n = 0; n < s.args.size(); ++n)
                    if (Condition(s.args[n], s, n)) return Run(s.bodies[n]);
                if (s.hasElse) Run(s.bodies.back());
                else if (s.kind == Kind::Case) throw Ora(6592, "CASE not found while executing CASE statement");
                return;
            case Kind::While:
                // The try surrounds the whole loop, so an EXIT at any depth inside the body ends
                // this loop and the loops around it go on.
                try {
                    while (Condition(s.a, s, 0)) Run(s.bodies[0]);
                } catch (const ExitLoop&) {}
                return;
            case Kind::Loop:
                try {
                    for (;;) Run(s.bodies[0]);
                } catch (const ExitLoop&) {}
                return;
            case Kind::Exit:
                if (s.a.empty() || Condition(s.a, s, 0)) throw ExitLoop{};
                return;
            case Kind::ForRange: {
                // The bounds are PLS_INTEGERs, taken once; REVERSE counts from the upper one down.
                LocalType bound;
                bound.kind = LocalType::Kind::Binary;
                // Both bounds are evaluated before the index is declared, so they can still read
                // an outer local of the same name. A text or fractional bound is converted as for
                // a PLS_INTEGER.
                Value lo = Store(bound, Eval(s.a, s, 0), FieldType::Unknown);
                Value hi = Store(bound, Eval(s.b, s, 1), FieldType::Unknown);
                if (lo.IsNull() || hi.IsNull()) throw Ora(6502, "PL/SQL: numeric or value error");
                LocalScope scope(*this);
                LocalType index = bound;
                index.constant = true;  // the loop's own: not assignable
                scope.Declare(s.name, index, Value());
                std::int64_t first = lo.Integer(), last = hi.Integer();
                try {
                    if (s.reverse) {
                        for (std::int64_t n = last; n >= first; --n) {
                            // Written directly because Assign would refuse it: the index is marked
                            // constant for the body. The counter has 64 bits, so a loop up to
                            // 2147483647 ends without overflowing, and with the lower bound above
                            // the upper the body does not run.
                            locals_[s.name] = Value(n);
                            Run(s.bodies[0]);
                        }
                    } else {
                        for (std::int64_t n = first; n <= last; ++n) {
                            locals_[s.name] = Value(n);
                            Run(s.bodies[0]);
                        }
                    }
                } catch (const ExitLoop&) {}
                return;
            }
            case Kind::ForCursor: {
                // Over a query, or a declared cursor, open while the loop runs.
                std::unique_ptr<ResultSet> rows;
                CursorState* cursor = s.cursor == std::string::npos ? nullptr : &cursorStates_[s.cursor];
                if (cursor) {
                    if (cursor->open) throw Ora(6511, "PL/SQL: cursor already open");
                    rows = OpenCursor(s);
                    // Set only after the query has succeeded; a failed opening leaves the cursor
                    // closed.
                    cursor->open = true;
                } else {
                    rows = RunSql(Translated(s, 0, s.a), src_).rows;
                }
                // Closes a declared cursor however the loop ends, by its last row, by EXIT or by
                // an error, so a handler outside the loop already finds c%ISOPEN false. A query
                // written in place has no state to reset.
                struct Closer {
                    Runner& r;
                    size_t id;
                    ~Closer() {
                        if (id == std::string::npos) return;
                        r.cursorStates_[id] = CursorState{};
                        r.SetCursor(id);
                    }
                } closer{*this, s.cursor};
                records_.insert(s.name);
                const auto& cols = rows->Columns();
                try {
                    while (rows->Next()) {
                        // Each column becomes a local of its own, named record.column, and is
                        // overwritten by the next row.
                        for (size_t c = 0; c < cols.size(); ++c)
                            locals_[s.name + "." + cols[c].name] = rows->Get(static_cast<int>(c));
                        // A server is told which fields hold dates (their values are day numbers).
                        if (e_.BlockTarget() == Target::Postgres)
                            for (auto& col : cols)
                                if (col.type == FieldType::Date || col.type == FieldType::DateTime)
                                    sqlTypes_[s.name + "." + col.name] = col.type;
                        // Updated before the body runs, so c%ROWCOUNT is already 1 while the first
                        // row is being processed.
                        if (cursor) {
                            ++cursor->count;
                            cursor->fetched = cursor->found = true;
                            SetCursor(s.cursor);
                        }
                        Run(s.bodies[0]);
                    }
                } catch (const ExitLoop&) {}
                return;
            }
            case Kind::Open: {
                CursorState& c = cursorStates_[s.cursor];
                if (c.open) throw Ora(6511, "PL/SQL: cursor already open");
                c.rows = OpenCursor(s);
                c.open = true;
                return SetCursor(s.cursor);
            }
            case Kind::Fetch: return Fetch(s);
            case Kind::Close: {
                if (!cursorStates_[s.cursor].open) throw Ora(1001, "invalid cursor");
                // Dropping the state frees the rows and clears the count, so the cursor can be
                // opened again from the start.
                cursorStates_[s.cursor] = CursorState{};
                return SetCursor(s.cursor);
            }
            case Kind::Raise:
                if (s.name.empty()) {
                    if (current_.empty()) Untranslatable(src_, s.pos, "RAISE outside an exception handler");
                    // Raises the stored object itself, so its type, id and text survive for the
                    // enclosing handlers.
                    std::rethrow_exception(current_.back());
                }
                if (s.name[0] == '#') {
                    size_t id = std::stoul(s.name.substr(1));
                    int code = exceptionCodes_[id];
                    const Predefined* p = code ? PredefinedOf(code) : nullptr;
                    if (!code) throw UserException(static_cast<int>(id), 6510,
                                                   Ora(6510, "PL/SQL: unhandled user-defined exception").what());
                    // Carries both the id and the code, so it can be caught by its own name, by a
                    // predefined name with the same code or by OTHERS.
                    throw UserException(static_cast<int>(id), code, Ora(code, p ? p->text : "").what());
                }
                if (const Predefined* p = FindPredefined(s.name)) throw Ora(p->code, p->text);
                Untranslatable(src_, s.pos, "RAISE of " + s.name);
            case Kind::RaiseApp: {
                if (s.args.size() < 2) Untranslatable(src_, s.pos, "RAISE_APPLICATION_ERROR needs a code and a text");
                Value code = Eval(s.args[0], s, 0), text = Eval(s.args[1], s, 1);
                RaiseApplicationError(static_cast<int>(AsInt(code)), text.IsText() ? text.Text() : "");
            }
            case Kind::Call: return Call(s);
        }
    }

    // An open cursor's rows (read in full when it opens), where it stands, what the last
    // FETCH found.
    struct CursorState {
        std::unique_ptr<ResultSet> rows;
        // FOUND and NOTFOUND need both flags: before the first FETCH they are NULL, which `found`
        // alone could not express. EXIT WHEN c%NOTFOUND therefore does not leave the loop before
        // something has been fetched.
        bool open = false, fetched = false, found = false;
        std::int64_t count = 0;
    };

    // The locals behind c%FOUND, %NOTFOUND, %ROWCOUNT, %ISOPEN. (Oracle raises
    // INVALID_CURSOR reading the first three of a closed cursor; here they are NULL.)
    void SetCursor(size_t id) {
        const CursorState& c = cursorStates_[id];
        auto flag = [](bool b) { return Value(static_cast<std::int64_t>(b ? 1 : 0)); };
        locals_[CursorAttribute(id, "ISOPEN")] = flag(c.open);
        locals_[CursorAttribute(id, "ROWCOUNT")] = c.open ? Value(c.count) : Value();
        locals_[CursorAttribute(id, "FOUND")] = c.open && c.fetched ? flag(c.found) : Value();
        locals_[CursorAttribute(id, "NOTFOUND")] = c.open && c.fetched ? flag(!c.found) : Value();
    }

    // Runs a cursor's query with its parameters bound to the arguments of OPEN or FOR
    // (by position or by name, else their defaults).
    std::unique_ptr<ResultSet> OpenCursor(Stmt& s) {
        CursorDecl& cursor = cursors_[s.cursor];
        // One entry per parameter, pointing at the argument's tokens or null when it was not
        // given.
        std::vector<const Tokens*> given(cursor.params.size(), nullptr);
        auto wrong = [&] {
            return Ora(6550, "PLS-00306: wrong number or types of arguments in call to '" + cursor.name + "'",
                       std::string(src_), s.pos);
        };
        for (size_t n = 0; n < s.args.size(); ++n) {
            size_t at = n;
            if (n < s.argNames.size() && !s.argNames[n].empty()) {
                // Starts at one past the last parameter, so an unknown name fails the same test as
                // one positional argument too many.
                at = cursor.params.size();
                for (size_t p = 0; p < cursor.params.size(); ++p)
                    if (cursor.params[p].name == s.argNames[n]) at = p;
            }
            if (at >= cursor.params.size()) throw wrong();
            given[at] = &s.args[n];
        }
        // The parameters exist only while the query runs. That is enough because the rows are read
        // in full when the cursor opens.
        LocalScope scope(*this);
        for (size_t p = 0; p < cursor.params.size(); ++p) {
            const Decl& d = cursor.params[p];
            const Tokens* expr = given[p] ? given[p] : d.init.empty() ? nullptr : &d.init;
            // Neither an argument nor a default.
            if (!expr) throw wrong();
            FieldType from = FieldType::Unknown;
            Value v = Eval(*expr, s, 100 + p, &from);
            scope.Declare(d.name, d.type, Store(d.type, std::move(v), from));
        }
        if (!cursor.translation) {
            Tokens copy = cursor.query;
            copy.push_back(Token{Tok::End, "", "", 0});
            SyncRowcount(copy);
            cursor.translation = std::make_shared<Translation>(TranslateTokens(copy, src_, e_, Options()));
        }
        return RunSql(*cursor.translation, src_).rows;
    }

    // FETCH c INTO targets: the next row, stored by each target's type; past the last
    // row the targets keep their values and c%NOTFOUND holds.
    void Fetch(Stmt& s) {
        CursorState& c = cursorStates_[s.cursor];
        if (!c.open) throw Ora(1001, "invalid cursor");
        c.fetched = true;
        // After the last row Next gives false; the cursor stays open and only the attributes
        // change.
        c.found = c.rows->Next();
        if (c.found) {
            const auto& cols = c.rows->Columns();
            if (cols.size() != s.args.size())
                throw Ora(6550, "PLS-00394: wrong number of values in the INTO list of a FETCH statement",
                          std::string(src_), s.pos);
            ++c.count;
            for (size_t n = 0; n < cols.size(); ++n)
                Assign(s.args[n], c.rows->Get(static_cast<int>(n)), cols[n].type);
        }
        SetCursor(s.cursor);
    }

    static std::int64_t AsInt(const Value& v) {
        // Floats lose their fraction and text must be an integer to its last character, with no
        // blanks. NULL gives 0.
        if (v.IsInteger()) return v.Integer();
        if (v.IsFloat()) return static_cast<std::int64_t>(v.Float());
        if (v.IsText()) {
            const std::string& text = v.Text();
            std::int64_t n = 0;
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (ec != std::errc() || p != text.data() + text.size()) throw Ora(1722, "invalid number");
            return n;
        }
        return 0;
    }

    void Sql(Stmt& s) {
        // SELECT ... INTO targets FROM ...: the INTO list comes out of the query.
        if (s.a[0].IsWord("SELECT") || s.a[0].IsWord("WITH")) {
            size_t into = 0, from = 0;
            int depth = 0;
            // Finds the first INTO and the first FROM after it, both outside parentheses, so the
            // subqueries of a WITH clause are passed over. Index 0 can stand for "none" because
            // the statement starts with SELECT or WITH.
            for (size_t k = 0; k < s.a.size(); ++k) {
                if (s.a[k].IsOp("(")) ++depth;
                else if (s.a[k].IsOp(")")) --depth;
                else if (depth == 0 && s.a[k].IsWord("INTO") && !into) into = k;
                else if (depth == 0 && s.a[k].IsWord("FROM") && into && !from) from = k;
            }
            if (!into) Untranslatable(src_, s.pos, "SELECT without INTO in a block");
            // Split once and kept in args, so later runs of the same statement do not append the
            // targets again.
            if (s.args.empty()) {
                Tokens targets(s.a.begin() + into + 1, s.a.begin() + (from ? from : s.a.size()));
                Tokens cur;
                for (auto& k : targets) {
                    if (k.IsOp(",")) {
                        s.args.push_back(cur);
                        cur.clear();
                    } else {
                        cur.push_back(k);
                    }
                }
                s.args.push_back(cur);
            }
            // SELECT a, b INTO x, y FROM t is run as SELECT a, b FROM t.
            Tokens q(s.a.begin(), s.a.begin() + into);
            q.insert(q.end(), s.a.begin() + (from ? from : s.a.size()), s.a.end());
            Translation& tr = Translated(s, 0, q);
            auto r = RunSql(tr, src_);
            if (!r.rows->Next()) throw Ora(1403, "no data found");
            // The row is copied before the second Next, which moves on to find out whether there
            // is another. Targets are assigned only after both checks, so with no row or too many
            // they keep their old values.
            std::vector<Value> row;
            for (size_t c = 0; c < r.rows->Columns().size(); ++c) row.push_back(r.rows->Get(static_cast<int>(c)));
            if (r.rows->Next()) throw Ora(1422, "exact fetch returns more than requested number of rows");
            if (row.size() != s.args.size()) Untranslatable(src_, s.pos, "INTO list does not match the select list");
            for (size_t n = 0; n < row.size(); ++n) Assign(s.args[n], row[n], r.rows->Columns()[n].type);
            return;
        }
        Translation& tr = Translated(s, 0, s.a);
        // LOCK TABLE goes to the host and leaves SQL%ROWCOUNT as it was.
        if (tr.kind == StatementKind::LockTable) {
            e_.LockTables(tr.tables, src_);
            return;
        }
        auto r = RunSql(tr, src_);
        locals_["SQL$ROWCOUNT"] = Value(r.rowsAffected);
    }

    // Runs a registered procedure in three steps: match the arguments to parameters, evaluate
    // those that go in, and after the call assign those that come out.
    void Call(Stmt& s) {
        auto r = e_.FindRoutine(s.name);
        if (!r) throw Ora(6550, "PLS-00201: identifier '" + s.name + "' must be declared", std::string(src_), s.pos);
        if (r->kind != RoutineKind::Procedure)
            throw Ora(6550, "PLS-00221: '" + s.name + "' is not a procedure or is undefined", std::string(src_), s.pos);
        // Arguments by position or by name.
        std::vector<const Tokens*> given(r->params.size(), nullptr);
        for (size_t n = 0; n < s.args.size(); ++n) {
            size_t at = n;
            if (!s.argNames[n].empty()) {
                at = r->params.size();
                for (size_t p = 0; p < r->params.size(); ++p)
                    if (core::SameText(r->params[p].name, s.argNames[n])) at = p;
            }
            if (at >= r->params.size())
                throw Ora(6550, "PLS-00306: wrong number or types of arguments in call to '" + s.name + "'");
            given[at] = &s.args[n];
        }
        std::vector<Value> args(r->params.size());
        for (size_t p = 0; p < r->params.size(); ++p) {
            if (!given[p]) {
                // An omitted parameter takes its default. One that is only an output may also be
                // left out, and then its result is not assigned anywhere.
                if (r->params[p].defaultValue) args[p] = *r->params[p].defaultValue;
                else if (r->params[p].dir != ParamDir::Out)
                    throw Ora(6550, "PLS-00306: wrong number or types of arguments in call to '" + s.name + "'");
                continue;
            }
            // An OUT argument is only a target and its old value is not read. An IN OUT argument
            // is evaluated here and assigned again after the call.
            if (r->params[p].dir != ParamDir::Out) args[p] = Eval(*given[p], s, p);
        }
        RoutineCall call{e_.BlockEngine(), e_.BlockEngine().Session(), args, {}, {}, nullptr};
        r->body(call);
        // Goes through Assign, so an output argument must be a bind or a local that is not
        // constant, and its value is converted to the local's type.
        for (size_t p = 0; p < r->params.size(); ++p)
            if (r->params[p].dir != ParamDir::In && given[p]) Assign(*given[p], args[p], r->params[p].type);
    }

    BlockHost& e_;
    std::string_view src_;
    Binds& binds_;
    // Holds more than the declared locals: record fields such as R.ID, cursor attributes, SQLCODE,
    // SQLERRM and SQL$ROWCOUNT are kept here too.
    Locals locals_;
    // The names the translator and Assign take for locals. A value in locals_ whose name is
    // missing here, such as a record field, cannot be assigned to.
    std::set<std::string> names_;
    std::map<std::string, LocalType> types_;     // declared locals: what an assignment checks
    std::map<std::string, FieldType> sqlTypes_;  // ... and what their values are in SQL
    std::set<std::string> records_;
    std::vector<int> exceptionCodes_;  // the declared exceptions' codes (0: none), by id
    std::vector<CursorDecl> cursors_;
    // Parallel to cursors_, with one state per declared cursor.
    std::vector<CursorState> cursorStates_;
    std::vector<std::exception_ptr> current_;  // the errors being handled, innermost last
};

}  // namespace

// Parses once and runs inside the host's begin and end calls. Results come back through `binds`;
// the returned ExecResult is empty.
ExecResult RunBlock(BlockHost& engine, std::string_view oracle, Binds& binds) {
    Tokens t = Tokenize(oracle);
    // The parser reads a few tokens ahead; the padding keeps that on End.
    for (int n = 0; n < 4; ++n) t.push_back(Token{Tok::End, "", "", t.back().pos});
    RejectDatabaseLinks(t, oracle);
    // Must precede the parser, which looks for matching parentheses without expecting to fail.
    RejectUnbalanced(t, oracle);
    Parser p{t, oracle};
    auto block = p.ParseBlock();
    if (t[p.i].kind != Tok::End) Untranslatable(oracle, t[p.i].pos, "text after the block's END");
    TraceEntry trace{std::string(oracle), "(block)", binds, 0, {}, {}};
    // The first attempt may have changed or added binds before it failed, so the second one starts
    // from this copy.
    const Binds given = binds;
    // At most two turns. The first begins normally; if it fails and the host says that the block
    // can run again with the lock, the second begins as a writer from the start.
    for (bool again = false;; again = true) {
        if (again) {
            binds = given;
            engine.BlockBeginWriting();
        } else {
            engine.BlockBegin();
        }
        try {
            // A new Runner for each attempt, so no locals, open cursors or handled errors carry
            // over. The parsed tree is shared, along with the translations already made.
            Runner r(engine, oracle, binds, p.exceptionCodes, p.cursors);
            r.Block(*block);
        } catch (const EngineError& e) {
            // Asked before BlockEnd, while the failed attempt is still in place. A failure of the
            // second attempt is final.
            bool retry = !again && engine.BlockRunsAgainWithLock(e);
            engine.BlockEnd(true);
            // Goes on without tracing, so a block that succeeds on its second attempt leaves one
            // entry and no error.
            if (retry) continue;
            trace.error = e.what();
            engine.Trace(trace);
            throw;
        } catch (...) {
            // Anything that is not an EngineError still has to end the block as failed before it
            // travels on.
            engine.BlockEnd(true);
            throw;
        }
        break;
    }
    // Outside the try, so an error raised while ending the block successfully does not cause a
    // second BlockEnd or another attempt.
    engine.BlockEnd(false);
    engine.Trace(trace);
    return {};
}

}  // namespace db::sql
