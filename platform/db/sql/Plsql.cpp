// The anonymous-block executor: a small PL/SQL interpreter whose expressions and
// SQL statements run through the translator with the block's locals as binds.
#include <charconv>
#include <memory>

#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/db/sql/SqliteEngineImpl.h"

namespace db::sql {

namespace {

enum class Kind {
    Null,
    Block,
    Sql,
    Call,
    Assign,
    If,
    ForCursor,
    ForRange,
    While,
    Loop,
    Exit,
    Raise,
    RaiseApp,
    Commit,
    Rollback
};

struct Stmt;
using Body = std::vector<std::unique_ptr<Stmt>>;

struct Handler {
    std::vector<std::string> names;  // NO_DATA_FOUND, OTHERS, ...
    Body body;
};

struct Stmt {
    Kind kind = Kind::Null;
    int pos = 0;
    Tokens a, b;               // SQL text / expression / target / bounds
    std::vector<Tokens> args;  // call arguments, IF conditions
    std::vector<std::string> argNames;
    std::string name;          // routine name, loop record, target
    std::vector<Body> bodies;  // IF branches (+ else), loop body
    std::vector<std::pair<std::string, Tokens>> decls;
    std::set<std::string> numbers;  // locals declared NUMBER/INTEGER: they hold decimals
    std::vector<Handler> handlers;
    bool hasElse = false;
    // Translations made on first run.
    std::vector<std::shared_ptr<Translation>> cache;
};

struct Parser {
    const Tokens& t;
    std::string_view src;
    size_t i = 0;
    size_t depth = 0;  // statements nested inside one another (blocks, IF, loops)

    [[noreturn]] void Fail(const std::string& why) { Untranslatable(src, t[i].pos, why); }
    void Expect(std::string_view w) {
        if (!t[i].IsWord(w)) Fail("expected " + std::string(w));
        ++i;
    }
    void Semicolon() {
        if (t[i].IsOp(";")) ++i;
        else Fail("expected ;");
    }
    Tokens Until(std::initializer_list<std::string_view> words, bool semicolon) {
        Tokens out;
        int depth = 0;
        for (; t[i].kind != Tok::End; ++i) {
            if (t[i].IsOp("(")) ++depth;
            else if (t[i].IsOp(")")) --depth;
            if (depth == 0) {
                if (semicolon && t[i].IsOp(";")) break;
                bool stop = false;
                for (auto w : words) stop = stop || t[i].IsWord(w);
                if (stop) break;
            }
            out.push_back(t[i]);
        }
        if (t[i].kind == Tok::End) Fail("unexpected end of block");
        return out;
    }

    std::unique_ptr<Stmt> ParseBlock() {
        auto s = std::make_unique<Stmt>();
        s->kind = Kind::Block;
        s->pos = t[i].pos;
        if (t[i].IsWord("DECLARE")) {
            ++i;
            while (!t[i].IsWord("BEGIN")) {
                if (t[i].kind != Tok::Word) Fail("declaration expected");
                std::string name = core::UpperCase(t[i].text);
                ++i;
                Tokens decl = Until({}, true);
                Semicolon();
                Tokens init;
                for (size_t k = 0; k < decl.size(); ++k)
                    if (decl[k].IsOp(":=") || decl[k].IsWord("DEFAULT")) {
                        init.assign(decl.begin() + k + 1, decl.end());
                        break;
                    }
                // "CURSOR c IS ...", "TYPE t IS ...", "e EXCEPTION": only scalars are held.
                if (name == "CURSOR" || name == "TYPE" || name == "PRAGMA") Fail("declaration not supported: " + name);
                if (!decl.empty() && decl[0].IsWord("EXCEPTION")) Fail("declaration not supported: EXCEPTION");
                s->decls.emplace_back(name, init);
                if (!decl.empty() && (decl[0].IsWord("NUMBER") || decl[0].IsWord("INTEGER") ||
                                      decl[0].IsWord("PLS_INTEGER") || decl[0].IsWord("BINARY_INTEGER")))
                    s->numbers.insert(name);
            }
        }
        Expect("BEGIN");
        s->bodies.push_back(Statements({"EXCEPTION", "END"}));
        if (t[i].IsWord("EXCEPTION")) {
            ++i;
            while (t[i].IsWord("WHEN")) {
                ++i;
                Handler h;
                for (;;) {
                    h.names.push_back(core::UpperCase(t[i].text));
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
        if (t[i].kind == Tok::Word) ++i;  // END label
        if (t[i].IsOp(";")) ++i;
        return s;
    }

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
        struct Level {
            size_t& d;
            explicit Level(size_t& depth) : d(depth) { ++d; }
            ~Level() { --d; }
        } level{depth};
        const Token& k = t[i];
        if (k.IsWord("BEGIN") || k.IsWord("DECLARE")) return ParseBlock();
        auto s = std::make_unique<Stmt>();
        s->pos = k.pos;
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
        if (k.IsWord("FOR") || k.IsWord("WHILE") || k.IsWord("LOOP")) {
            if (k.IsWord("FOR")) {
                ++i;
                s->name = core::UpperCase(t[i].text);
                ++i;
                Expect("IN");
                if (t[i].IsOp("(")) {
                    s->kind = Kind::ForCursor;
                    size_t close = MatchParen(t, i);
                    s->a.assign(t.begin() + i + 1, t.begin() + close);
                    i = close + 1;
                } else {
                    s->kind = Kind::ForRange;
                    Tokens all = Until({"LOOP"}, false);
                    // lower .. upper
                    size_t dots = 0;
                    while (dots < all.size() && !all[dots].IsOp("..")) ++dots;
                    if (dots == all.size()) Fail("FOR loop without ..");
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
                s->a = Until({}, true);
            }
            Semicolon();
            return s;
        }
        if (k.IsWord("RAISE")) {
            s->kind = Kind::Raise;
            ++i;
            if (t[i].kind == Tok::Word) s->name = core::UpperCase(t[i++].text);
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
            size_t j = i;
            while (t[j].kind != Tok::End && !t[j].IsOp(";") && !t[j].IsOp(":=") && !t[j].IsOp("(")) ++j;
            if (t[j].IsOp(":=")) {
                s->kind = Kind::Assign;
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
        while (t[i].IsOp(".")) {
            name += "." + core::UpperCase(t[i + 1].text);
            i += 2;
        }
        s->name = name;
        if (t[i].IsOp("(")) {
            size_t close = MatchParen(t, i);
            Tokens all(t.begin() + i, t.begin() + close + 1);
            i = close + 1;
            Split(all, 1, s.get());
        }
        Semicolon();
        return s;
    }

    // Splits "(a, b => c)" (starting at `open`) into the statement's args.
    static void Split(const Tokens& all, size_t open, Stmt* s) {
        size_t start = open;
        if (all.empty()) return;
        if (!all[0].IsOp("(")) start = open;  // RAISE_APPLICATION_ERROR (..)
        int depth = 0;
        Tokens cur;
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

struct ExitLoop {};

class Runner {
public:
    Runner(SqliteEngine& e, std::string_view src, Binds& binds) : e_(e), src_(src), binds_(binds) {}

    void Block(Stmt& s) {
        std::vector<std::string> added;
        numbers_.insert(s.numbers.begin(), s.numbers.end());
        for (auto& [name, init] : s.decls) {
            locals_[name] = init.empty() ? Value() : Decimal(name, Eval(init, s, 1000 + added.size()));
            names_.insert(name);
            added.push_back(name);
        }
        try {
            Run(s.bodies[0]);
        } catch (const EngineError& err) {
            Handler* h = Find(s, err);
            if (!h) throw;
            Value savedCode = locals_["SQLCODE"], savedErr = locals_["SQLERRM"];
            locals_["SQLCODE"] = Value(static_cast<std::int64_t>(-err.Code()));
            locals_["SQLERRM"] = Value(std::string(err.what()));
            names_.insert("SQLCODE");
            names_.insert("SQLERRM");
            current_.push_back(err);
            struct Pop {
                std::vector<EngineError>& v;
                ~Pop() { v.pop_back(); }
            } pop{current_};
            Run(h->body);
        }
    }

private:
    static Handler* Find(Stmt& s, const EngineError& err) {
        struct Named {
            const char* name;
            int code;
        };
        static const Named kNamed[] = {{"NO_DATA_FOUND", 1403}, {"TOO_MANY_ROWS", 1422}, {"DUP_VAL_ON_INDEX", 1},
                                       {"ZERO_DIVIDE", 1476},   {"VALUE_ERROR", 6502},   {"INVALID_NUMBER", 1722}};
        for (auto& h : s.handlers)
            for (auto& n : h.names) {
                if (n == "OTHERS") return &h;
                for (auto& k : kNamed)
                    if (n == k.name && err.Code() == k.code) return &h;
            }
        return nullptr;
    }

    void Run(Body& body) {
        for (auto& s : body) Exec(*s);
    }

    TranslateOptions Options() {
        TranslateOptions o;
        o.locals = &names_;
        o.records = &records_;
        return o;
    }

    Translation& Translated(Stmt& s, size_t slot, const Tokens& tokens) {
        if (s.cache.size() <= slot) s.cache.resize(slot + 1);
        if (!s.cache[slot]) {
            Tokens copy = tokens;
            copy.push_back(Token{Tok::End, "", "", 0});
            SyncRowcount(copy);
            s.cache[slot] = std::make_shared<Translation>(TranslateTokens(copy, src_, e_, Options()));
        }
        return *s.cache[slot];
    }

    // SQL%ROWCOUNT / SQL%FOUND / SQL%NOTFOUND read the last DML's count.
    void SyncRowcount(Tokens& t) {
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
        names_.insert("SQL$ROWCOUNT");
    }

    ExecResult RunSql(const Translation& tr, std::string_view text) { return e_.Run(tr, text, binds_, &locals_); }

    Value Eval(const Tokens& expr, Stmt& s, size_t slot) {
        Tokens q{Token{Tok::Word, "SELECT", "", -1}};
        q.insert(q.end(), expr.begin(), expr.end());
        if (q.size() > 1) q[1].before = " ";
        q.push_back(Token{Tok::Word, "FROM", " ", -1});
        q.push_back(Token{Tok::Word, "DUAL", " ", -1});
        Translation& tr = Translated(s, slot, q);
        auto r = RunSql(tr, src_);
        r.rows->Next();
        return r.rows->Get(0);
    }

    bool Condition(const Tokens& cond, Stmt& s, size_t slot) {
        Tokens q{Token{Tok::Word, "CASE", "", -1}, Token{Tok::Word, "WHEN", " ", -1}, Token{Tok::Op, "(", " ", -1}};
        q.insert(q.end(), cond.begin(), cond.end());
        for (const char* w : {")", "THEN", "1", "ELSE", "0", "END"}) {
            Tok k = w[0] == ')' ? Tok::Op : (w[0] == '1' || w[0] == '0') ? Tok::Number : Tok::Word;
            q.push_back(Token{k, w, " ", -1});
        }
        Value v = Eval(q, s, slot);
        return v.IsInteger() && v.Integer() == 1;
    }

    // A NUMBER local holds a decimal: a computed value loses the double's noise
    // (total := total + 0.1 compares equal to the decimal total).
    Value Decimal(const std::string& name, Value v) const {
        if (v.IsFloat() && numbers_.count(name)) return Value(core::DecimalValue(v.Float()));
        return v;
    }

    void Assign(const Tokens& target, Value v) {
        if (target.size() == 1 && target[0].kind == Tok::Bind) {
            for (auto& b : binds_)
                if (core::SameText(b.name, target[0].text)) {
                    b.value = std::move(v);
                    return;
                }
            binds_.push_back(Bind{target[0].text, FieldType::Unknown, ParamDir::Out, std::move(v)});
            return;
        }
        if (target.size() == 1 && target[0].kind == Tok::Word && names_.count(core::UpperCase(target[0].text))) {
            const std::string name = core::UpperCase(target[0].text);
            locals_[name] = Decimal(name, std::move(v));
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
                e_.CommitInBlock();
                // What follows the COMMIT is again undone as one if the block fails.
                e_.Exec("SAVEPOINT \"ORA$BLOCK\"");
                return;
            case Kind::Rollback: e_.RollbackInBlock(); return;
            case Kind::Sql: return Sql(s);
            case Kind::Assign: return Assign(s.a, Eval(s.b, s, 0));
            case Kind::If:
                for (size_t n = 0; n < s.args.size(); ++n)
                    if (Condition(s.args[n], s, n)) return Run(s.bodies[n]);
                if (s.hasElse) Run(s.bodies.back());
                return;
            case Kind::While:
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
                Value lo = Eval(s.a, s, 0), hi = Eval(s.b, s, 1);
                names_.insert(s.name);
                try {
                    for (std::int64_t n = lo.IsNull() ? 0 : AsInt(lo); !hi.IsNull() && n <= AsInt(hi); ++n) {
                        locals_[s.name] = Value(n);
                        Run(s.bodies[0]);
                    }
                } catch (const ExitLoop&) {}
                return;
            }
            case Kind::ForCursor: {
                Translation& tr = Translated(s, 0, s.a);
                auto r = RunSql(tr, src_);
                records_.insert(s.name);
                const auto& cols = r.rows->Columns();
                try {
                    while (r.rows->Next()) {
                        for (size_t c = 0; c < cols.size(); ++c)
                            locals_[s.name + "." + cols[c].name] = r.rows->Get(static_cast<int>(c));
                        Run(s.bodies[0]);
                    }
                } catch (const ExitLoop&) {}
                return;
            }
            case Kind::Raise:
                if (s.name.empty()) {
                    if (current_.empty()) Untranslatable(src_, s.pos, "RAISE outside an exception handler");
                    throw current_.back();
                }
                if (s.name == "NO_DATA_FOUND") throw Ora(1403, "no data found");
                Untranslatable(src_, s.pos, "RAISE of " + s.name);
            case Kind::RaiseApp: {
                if (s.args.size() < 2) Untranslatable(src_, s.pos, "RAISE_APPLICATION_ERROR needs a code and a text");
                Value code = Eval(s.args[0], s, 0), text = Eval(s.args[1], s, 1);
                RaiseApplicationError(static_cast<int>(AsInt(code)), text.IsText() ? text.Text() : "");
            }
            case Kind::Call: return Call(s);
        }
    }

    static std::int64_t AsInt(const Value& v) {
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
            for (size_t k = 0; k < s.a.size(); ++k) {
                if (s.a[k].IsOp("(")) ++depth;
                else if (s.a[k].IsOp(")")) --depth;
                else if (depth == 0 && s.a[k].IsWord("INTO") && !into) into = k;
                else if (depth == 0 && s.a[k].IsWord("FROM") && into && !from) from = k;
            }
            if (!into) Untranslatable(src_, s.pos, "SELECT without INTO in a block");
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
            Tokens q(s.a.begin(), s.a.begin() + into);
            q.insert(q.end(), s.a.begin() + (from ? from : s.a.size()), s.a.end());
            Translation& tr = Translated(s, 0, q);
            auto r = RunSql(tr, src_);
            if (!r.rows->Next()) throw Ora(1403, "no data found");
            std::vector<Value> row;
            for (size_t c = 0; c < r.rows->Columns().size(); ++c) row.push_back(r.rows->Get(static_cast<int>(c)));
            if (r.rows->Next()) throw Ora(1422, "exact fetch returns more than requested number of rows");
            if (row.size() != s.args.size()) Untranslatable(src_, s.pos, "INTO list does not match the select list");
            for (size_t n = 0; n < row.size(); ++n) Assign(s.args[n], row[n]);
            return;
        }
        Translation& tr = Translated(s, 0, s.a);
        if (tr.kind == StatementKind::LockTable) {
            e_.LockTables(tr.tables, src_);
            return;
        }
        auto r = RunSql(tr, src_);
        locals_["SQL$ROWCOUNT"] = Value(r.rowsAffected);
    }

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
                if (r->params[p].defaultValue) args[p] = *r->params[p].defaultValue;
                else if (r->params[p].dir != ParamDir::Out)
                    throw Ora(6550, "PLS-00306: wrong number or types of arguments in call to '" + s.name + "'");
                continue;
            }
            if (r->params[p].dir != ParamDir::Out) args[p] = Eval(*given[p], s, p);
        }
        RoutineCall call{e_, e_.Session(), args, {}, {}};
        r->body(call);
        for (size_t p = 0; p < r->params.size(); ++p)
            if (r->params[p].dir != ParamDir::In && given[p]) Assign(*given[p], args[p]);
    }

    SqliteEngine& e_;
    std::string_view src_;
    Binds& binds_;
    Locals locals_;
    std::set<std::string> names_;
    std::set<std::string> numbers_;
    std::set<std::string> records_;
    std::vector<EngineError> current_;
};

}  // namespace

ExecResult RunBlock(SqliteEngine& engine, std::string_view oracle, Binds& binds) {
    Tokens t = Tokenize(oracle);
    // The parser reads a few tokens ahead; the padding keeps that on End.
    for (int n = 0; n < 4; ++n) t.push_back(Token{Tok::End, "", "", t.back().pos});
    RejectDatabaseLinks(t, oracle);
    RejectUnbalanced(t, oracle);
    Parser p{t, oracle};
    auto block = p.ParseBlock();
    if (t[p.i].kind != Tok::End) Untranslatable(oracle, t[p.i].pos, "text after the block's END");
    TraceEntry trace{std::string(oracle), "(block)", binds, 0, {}, {}};
    // An unhandled error undoes the whole block, as Oracle's call does; work a COMMIT
    // inside the block already made durable stays.
    engine.Exec("SAVEPOINT \"ORA$BLOCK\"");
    try {
        Runner r(engine, oracle, binds);
        r.Block(*block);
    } catch (const EngineError& e) {
        if (!sqlite3_get_autocommit(engine.Handle())) {
            sqlite3_exec(engine.Handle(), "ROLLBACK TO \"ORA$BLOCK\"", nullptr, nullptr, nullptr);
            sqlite3_exec(engine.Handle(), "RELEASE \"ORA$BLOCK\"", nullptr, nullptr, nullptr);
        }
        trace.error = e.what();
        engine.Trace(trace);
        throw;
    }
    if (!sqlite3_get_autocommit(engine.Handle()))
        sqlite3_exec(engine.Handle(), "RELEASE \"ORA$BLOCK\"", nullptr, nullptr, nullptr);
    engine.Trace(trace);
    return {};
}

}  // namespace db::sql
