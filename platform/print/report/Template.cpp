/*
 * Reads and writes a line-based text format for report layouts and turns a parsed layout into a
 * Report ready to run. Text goes through ParseTemplate, which checks keywords, attributes and
 * numbers and gives a Template, then through BuildReport, which looks up each pipeline name in a
 * Pipelines registry and fills the report's bands with elements. WriteTemplate goes the other way
 * and emits text that relies on the same line order the parser uses to tie bands to groups and
 * sub-details. Problems in the text or in the names it uses are thrown as TemplateError with a
 * message in Portuguese. The report keeps plain pointers to the registered datasets, so these have
 * to outlive it.
 */
#include "platform/print/report/Template.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include "platform/core/Format.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace print::report {

namespace {

// Works byte by byte, so an accented UTF-8 letter is not folded as a letter. The cast to unsigned
// char is needed because toupper is undefined for negative values, which bytes above 127 can be as
// plain char.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool SameName(const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }

// Also drops '\r', which is how files with CRLF line ends are read: Lines cuts at '\n' only and
// leaves the '\r' at the end of each line.
std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// Editors may put the three-byte UTF-8 mark in front of the text; left there, it would become part
// of the first word and the magic would not match.
std::string WithoutBom(const std::string& s) {
    if (s.size() >= 3 && s.compare(0, 3, "\xEF\xBB\xBF") == 0) return s.substr(3);
    return s;
}

// Empty lines are kept, so counting the results gives the line numbers used in error messages.
// "a\nb" gives two lines, "a\n" gives "a" and an empty one, and an empty text gives one empty
// line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The test is <= so that a text ending in '\n' still yields its last, empty line; substr
    // accepts a start equal to the size.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The first significant line, or empty.
std::string FirstLine(const std::string& text) {
    // Only blank lines are passed over. A '#' line counts as the first line here, although
    // ParseTemplate skips such lines, so a comment placed above the magic makes the text fail the
    // test.
    for (const std::string& raw : Lines(WithoutBom(text))) {
        std::string line = Trim(raw);
        if (!line.empty()) return line;
    }
    return {};
}

// One line split into its first word and its name=value pairs. The pairs keep their written order,
// and a repeated name stays in the list, where Get finds the first.
struct Line {
    std::string keyword;
    std::vector<TemplateAttribute> attributes;
};

// The number counts from 1 over all lines, blank and comment lines included. The final full stop
// is added here, so callers pass the reason without one.
[[noreturn]] void Fail(const std::string& name, int number, const std::string& why) {
    throw TemplateError("O modelo de relatório \"" + name + "\" tem um erro na linha " + std::to_string(number) +
                        ": " + why + ".");
}

// Splits at blanks and tabs outside quotes. For example, rotulo x=10 texto="Valor \"A\"" gives the
// keyword rotulo and the pairs x → 10 and texto → Valor "A". There may be no blank around '=': "x
// = 10" fails, since the name ends at the blank and no '=' follows directly.
Line Tokenize(const std::string& text, const std::string& name, int number) {
    Line line;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    skipBlanks();
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') line.keyword += text[i++];
    for (;;) {
        skipBlanks();
        if (i >= text.size()) break;
        std::string key;
        while (i < text.size() && text[i] != '=' && text[i] != ' ' && text[i] != '\t') key += text[i++];
        if (i >= text.size() || text[i] != '=') Fail(name, number, "esperado nome=valor em \"" + key + "\"");
        ++i;
        std::string value;
        if (i < text.size() && text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char c = text[i++];
                if (c == '\\' && i < text.size()) {
                    char n = text[i++];
                    value += n == 'n' ? '\n' : n;
                } else if (c == '"') {
                    closed = true;
                    break;
                } else value += c;
            }
            if (!closed) Fail(name, number, "aspas sem fechamento em " + key);
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t') value += text[i++];
        }
        // Reached by a line such as "rotulo =5", where the name loop stops at once on '='.
        if (key.empty()) Fail(name, number, "atributo sem nome");
        line.attributes.emplace_back(key, value);
    }
    return line;
}

std::string Get(const std::vector<TemplateAttribute>& attrs, const std::string& name, const std::string& fallback) {
    for (const auto& [k, v] : attrs)
        if (k == name) return v;
    return fallback;
}

// Strict reading: the whole value has to be a number. from_chars ignores the locale, so the
// decimal sign is a point; "12.5" is read, while "12,5", "12mm", " 12" and an empty value all
// fail.
double Number(const std::string& value, const std::string& tplName, int number, const std::string& attr) {
    double d = 0;
    const char* b = value.data();
    const char* e = b + value.size();
    auto [p, ec] = std::from_chars(b, e, d);
    if (value.empty() || ec != std::errc() || p != e)
        Fail(tplName, number, "valor numérico inválido em " + attr + "=\"" + value + "\"");
    return d;
}

// The keywords accepted inside a band. A new kind also needs its attributes in AllowedAttributes
// and a branch in Binder::Element; without these it is treated as a line or box.
const std::set<std::string>& ElementKinds() {
    static const std::set<std::string> kinds = {"rotulo", "campo", "memo", "linha_h", "linha_v", "caixa",
                                                "caixa_cheia", "imagem", "codigo_barras", "sistema"};
    return kinds;
}

// Kinds starting with "grupo_" or "sub_" belong to a group or sub-detail, and both the parser and
// the writer recognise them by that prefix; the others belong to the report itself.
const std::set<std::string>& BandKinds() {
    static const std::set<std::string> kinds = {
        "titulo",         "cabecalho_pagina", "cabecalho_colunas", "detalhe",    "sumario",    "rodape_pagina",
        "grupo_cabecalho", "grupo_rodape",    "sub_cabecalho",     "sub_detalhe", "sub_rodape"};
    return kinds;
}

// Builds the full set for one kind: position and visibility for all, font and alignment for the
// four text kinds, then the kind's own. Expects a name from ElementKinds, because anything not
// listed falls into the lines and boxes branch.
std::set<std::string> AllowedAttributes(const std::string& kind) {
    std::set<std::string> common = {"nome", "x", "y", "largura", "altura", "visivel"};
    std::set<std::string> text = {"fonte", "tamanho", "negrito", "italico", "alinhamento", "cinza", "recorta"};
    std::set<std::string> extra;
    if (kind == "rotulo") extra = {"texto"};
    else if (kind == "campo") extra = {"pipeline", "campo", "formato"};
    else if (kind == "memo") extra = {"texto", "pipeline", "campo", "estica"};
    else if (kind == "sistema") extra = {"tipo", "prefixo"};
    else if (kind == "imagem") extra = {"pipeline", "campo"};
    else if (kind == "codigo_barras") extra = {"pipeline", "campo", "dados", "simbologia"};
    else extra = {"espessura", "cinza"};  // lines and boxes
    const bool isText = kind == "rotulo" || kind == "campo" || kind == "memo" || kind == "sistema";
    if (isText) common.insert(text.begin(), text.end());
    common.insert(extra.begin(), extra.end());
    return common;
}

// Unknown names are errors, so a misspelt attribute is reported with its line instead of silently
// leaving a default in place.
void CheckAttributes(const std::vector<TemplateAttribute>& attrs, const std::set<std::string>& allowed,
                     const std::string& what, const std::string& name, int number) {
    for (const auto& [k, v] : attrs)
        if (!allowed.count(k)) Fail(name, number, "atributo desconhecido " + k + " em " + what);
}

// An empty value is quoted too, so it shows as k="" in the text.
bool NeedsQuotes(const std::string& v) {
    if (v.empty()) return true;
    return std::any_of(v.begin(), v.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '\\' || c == '\n' || c == '='; });
}

// The inverse of the quoted branch in Tokenize; the two have to change together. A line break must
// become \n, since Lines would otherwise cut the value in two. For example, a "b" is written as "a
// \"b\"".
std::string Quote(const std::string& v) {
    if (!NeedsQuotes(v)) return v;
    std::string out = "\"";
    for (char c : v) {
        if (c == '"' || c == '\\') out += '\\', out += c;
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

std::string Attributes(const std::vector<TemplateAttribute>& attrs) {
    std::string out;
    for (const auto& [k, v] : attrs) out += " " + k + "=" + Quote(v);
    return out;
}

// to_chars without a precision gives the shortest text that reads back as the same double, with a
// point in any locale: 210 becomes 210 and 0.1 becomes 0.1. That keeps the value exact through a
// write and a read by Number.
std::string Num(double d) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, ec == std::errc() ? p : buf);
}

}  // namespace

// The free Get has to be called with its namespace, because the member's own name hides it here.
std::string TemplateElement::Get(const std::string& name, const std::string& fallback) const {
    return print::report::Get(attributes, name, fallback);
}

// Replaces the value in place, so the attribute keeps its position when the template is written; a
// new name goes to the end. Nothing is checked here, neither the name nor the value.
void TemplateElement::Set(const std::string& name, std::string value) {
    for (auto& [k, v] : attributes)
        if (k == name) {
            v = std::move(value);
            return;
        }
    attributes.emplace_back(name, std::move(value));
}

// Lists the names a caller has to register before BuildReport: the report's own pipeline first,
// then those of sub-details, then those of elements. Names that differ only in case count as one
// and the first spelling met is kept, so "Itens" followed by "ITENS" gives just "Itens".
std::vector<std::string> Template::Pipelines() const {
    std::vector<std::string> names;
    auto add = [&](const std::string& n) {
        if (n.empty()) return;
        for (const auto& m : names)
            if (SameName(m, n)) return;
        names.push_back(n);
    };
    add(pipeline);
    for (const auto& s : subDetails) add(Get(s.attributes, "pipeline", {}));
    for (const auto& b : bands)
        for (const auto& e : b.elements) add(e.Get("pipeline"));
    return names;
}

// Accepts the magic, at least one blank or tab, and then digits only. The number may be of any
// size here, so a text in a later format version is still recognised and ParseTemplate can name
// that version in its error.
bool IsTemplateText(const std::string& text) {
    std::string first = FirstLine(text);
    const std::string magic = kTemplateMagic;
    if (first.compare(0, magic.size(), magic) != 0) return false;
    std::string rest = Trim(first.substr(magic.size()));
    return !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           first.size() > magic.size() && (first[magic.size()] == ' ' || first[magic.size()] == '\t');
}

// Goes through the text once, line by line, and order matters: a group or sub-detail has to come
// before its bands, a band before its elements, and the relatorio line before fields that rely on
// its pipeline. The first error ends the reading, so a Template is returned only when every line
// was accepted.
Template ParseTemplate(const std::string& text, const std::string& name) {
    if (!IsTemplateText(text))
        throw TemplateError("O modelo de relatório \"" + name +
                            "\" não está no formato de modelos do KORVA e não pode ser usado. Recrie-o no Gerador "
                            "de Relatórios.");
    Template t;
    // Stands until a relatorio line brings a non-empty nome. Error messages from the parser keep
    // using the name passed in.
    t.name = name;
    bool seenMagic = false, seenReport = false;
    int number = 0;
    // The band that takes the next element lines. It points into t.bands, whose storage may move
    // on push_back, so it has to be set again after each push, as the banda branch does.
    TemplateBand* band = nullptr;
    for (const std::string& raw : Lines(WithoutBom(text))) {
        ++number;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        if (!seenMagic) {
            seenMagic = true;
            // Digits only (checked above), but of any length: a number past an int is a
            // version this build does not read either, named as it was written.
            const std::string digits = Trim(line.substr(std::string(kTemplateMagic).size()));
            if (!core::TryStrToInt(digits, t.version) || t.version > kTemplateVersion || t.version < 1)
                throw TemplateError("O modelo de relatório \"" + name + "\" está na versão " + digits +
                                    " do formato, que esta versão do KORVA não lê.");
            continue;
        }
        const std::string keyword = line.substr(0, line.find_first_of(" \t"));
        // "banda <kind> attrs": the kind is a bare word, the only one a line holds.
        Line l = keyword == "banda" ? Line{keyword, {}} : Tokenize(line, name, number);
        if (l.keyword == "relatorio") {
            // One header: a second one would take the pipeline from fields read under the first.
            if (seenReport) Fail(name, number, "relatorio repetido");
            seenReport = true;
            CheckAttributes(l.attributes, {"nome", "pipeline"}, "relatorio", name, number);
            std::string n = Get(l.attributes, "nome", {});
            if (!n.empty()) t.name = n;
            t.pipeline = Get(l.attributes, "pipeline", {});
        } else if (l.keyword == "pagina") {
            CheckAttributes(l.attributes, {"largura", "altura", "margens"}, "pagina", name, number);
            t.page.width = Number(Get(l.attributes, "largura", "210"), name, number, "largura");
            // A4 portrait is assumed for a side that is not given.
            t.page.height = Number(Get(l.attributes, "altura", "297"), name, number, "altura");
            if (t.page.width <= 0 || t.page.height <= 0) Fail(name, number, "página sem tamanho");
            std::string m = Get(l.attributes, "margens", {});
            if (!m.empty()) {
                double v[4];
                std::size_t start = 0;
                for (int k = 0; k < 4; ++k) {
                    std::size_t comma = m.find(',', start);
                    // The first three numbers must be followed by a comma and the fourth must not,
                    // so "10,10,10" fails at the third and "1,2,3,4,5" at the fourth.
                    if ((k < 3) != (comma != std::string::npos))
                        Fail(name, number, "margens são quatro números separados por vírgula");
                    v[k] = Number(m.substr(start, comma == std::string::npos ? std::string::npos : comma - start),
                                  name, number, "margens");
                    // After the fourth number comma is npos and this wraps to 0, which does no
                    // harm because the loop ends there.
                    start = comma + 1;
                }
                // The written order is left, top, right, bottom, the same as in WriteTemplate.
                t.page.marginLeft = v[0], t.page.marginTop = v[1], t.page.marginRight = v[2],
                t.page.marginBottom = v[3];
            }
        } else if (l.keyword == "impressora") {
            CheckAttributes(l.attributes, {"nome"}, "impressora", name, number);
            t.printer = Get(l.attributes, "nome", {});
        } else if (l.keyword == "grupo") {
            CheckAttributes(l.attributes, {"campo", "nova_pagina", "manter_junto", "repete_cabecalho"}, "grupo", name,
                            number);
            if (Get(l.attributes, "campo", {}).empty()) Fail(name, number, "grupo sem campo");
            t.groups.push_back({l.attributes});
            // Closes the current band, so an element written straight after a grupo line is an
            // error rather than landing in the band before it. The subdetalhe branch does the
            // same.
            band = nullptr;
        } else if (l.keyword == "subdetalhe") {
            CheckAttributes(l.attributes, {"pipeline"}, "subdetalhe", name, number);
            if (Get(l.attributes, "pipeline", {}).empty()) Fail(name, number, "subdetalhe sem pipeline");
            t.subDetails.push_back({l.attributes});
            band = nullptr;
        } else if (l.keyword == "banda") {
            TemplateBand b;
            // The kind is the first word after "banda": "banda detalhe altura=5".
            std::string rest = Trim(line.substr(5));
            // In "banda detalhe altura=5" the rest is "detalhe altura=5", the kind is "detalhe",
            // and Tokenize below gets "banda altura=5". With no blank, the kind is the whole rest
            // and there are no attributes.
            std::size_t sp = rest.find_first_of(" \t");
            b.kind = rest.substr(0, sp);
            if (b.kind.empty()) Fail(name, number, "banda sem tipo");
            if (!BandKinds().count(b.kind)) Fail(name, number, "tipo de banda desconhecido " + b.kind);
            l = Tokenize("banda" + (sp == std::string::npos ? std::string() : rest.substr(sp)), name, number);
            CheckAttributes(l.attributes, {"altura", "visivel"}, "banda", name, number);
            // Called only for its check; the text itself is stored and FillBand converts it later.
            Number(Get(l.attributes, "altura", "0"), name, number, "altura");
            b.attributes = l.attributes;
            if (b.kind.rfind("grupo_", 0) == 0) {
                if (t.groups.empty()) Fail(name, number, "banda de grupo antes de um grupo");
                // A band belongs to the grupo line most recently read, by index. After two grupo
                // lines, a grupo_rodape gets owner 1.
                b.owner = int(t.groups.size()) - 1;
            } else if (b.kind.rfind("sub_", 0) == 0) {
                if (t.subDetails.empty()) Fail(name, number, "banda de subdetalhe antes de um subdetalhe");
                b.owner = int(t.subDetails.size()) - 1;
            }
            // Each kind may appear once per owner, because the report has a single Band for each
            // place. Two groups may both have a grupo_cabecalho, since their owners differ.
            for (const auto& other : t.bands)
                if (other.kind == b.kind && other.owner == b.owner) Fail(name, number, "banda " + b.kind + " repetida");
            t.bands.push_back(std::move(b));
            band = &t.bands.back();
        } else if (ElementKinds().count(l.keyword)) {
            if (!band) Fail(name, number, l.keyword + " fora de uma banda");
            CheckAttributes(l.attributes, AllowedAttributes(l.keyword), l.keyword, name, number);
            // The value is still stored as text; checking it now reports the line number, which is
            // no longer known when the report is built.
            for (const char* n : {"x", "y", "largura", "altura", "tamanho", "cinza", "espessura"}) {
                std::string v = Get(l.attributes, n, {});
                // Tells a missing attribute from an empty one: without x the default applies,
                // while x="" goes to Number and fails.
                if (!v.empty() || std::any_of(l.attributes.begin(), l.attributes.end(),
                                              [&](const TemplateAttribute& a) { return a.first == n; }))
                    Number(v, name, number, n);
            }
            if ((l.keyword == "campo") && Get(l.attributes, "campo", {}).empty())
                Fail(name, number, "campo sem o nome do campo");
            // Uses the report's pipeline as read so far, so a relatorio line further down does not
            // help a field above it.
            if ((l.keyword == "campo") && Get(l.attributes, "pipeline", {}).empty() && t.pipeline.empty())
                Fail(name, number, "campo sem pipeline");
            band->elements.push_back({l.keyword, l.attributes});
        } else {
            Fail(name, number, "palavra desconhecida " + l.keyword);
        }
    }
    return t;
}

// The output always carries the current format version, whatever t.version holds. Comment lines of
// a text that was parsed are not part of Template and do not come back. No checks are made, so a
// template changed in code may give text that ParseTemplate refuses.
std::string WriteTemplate(const Template& t) {
    std::string out = std::string(kTemplateMagic) + " " + std::to_string(kTemplateVersion) + "\n";
    out += "relatorio" + Attributes({{"nome", t.name}, {"pipeline", t.pipeline}}) + "\n";
    out += "pagina largura=" + Num(t.page.width) + " altura=" + Num(t.page.height) + " margens=" +
           Num(t.page.marginLeft) + "," + Num(t.page.marginTop) + "," + Num(t.page.marginRight) + "," +
           Num(t.page.marginBottom) + "\n";
    if (!t.printer.empty()) out += "impressora" + Attributes({{"nome", t.printer}}) + "\n";
    auto writeBand = [&](const TemplateBand& b) {
        out += "banda " + b.kind + Attributes(b.attributes) + "\n";
        for (const auto& e : b.elements) out += "  " + e.kind + Attributes(e.attributes) + "\n";
    };
    // Bands without an owner go first. Each group or sub-detail line is then followed directly by
    // its own bands, since the parser gives a band to the last such line it has seen; writing all
    // grupo lines together would hand every group band to the last group.
    for (const auto& b : t.bands)
        if (b.owner < 0) writeBand(b);
    for (std::size_t g = 0; g < t.groups.size(); ++g) {
        out += "grupo" + Attributes(t.groups[g].attributes) + "\n";
        for (const auto& b : t.bands)
            if (b.owner == int(g) && b.kind.rfind("grupo_", 0) == 0) writeBand(b);
    }
    for (std::size_t s = 0; s < t.subDetails.size(); ++s) {
        out += "subdetalhe" + Attributes(t.subDetails[s].attributes) + "\n";
        for (const auto& b : t.bands)
            if (b.owner == int(s) && b.kind.rfind("sub_", 0) == 0) writeBand(b);
    }
    return out;
}

// A starting layout with an empty 20 mm title band and an empty 6 mm detail band; owner -1 marks
// them as the report's own. The margins keep the defaults of the page setup.
Template NewTemplate(const std::string& name, const std::string& pipeline, double widthMm, double heightMm) {
    Template t;
    t.name = name;
    t.pipeline = pipeline;
    t.page.width = widthMm;
    t.page.height = heightMm;
    t.bands.push_back({"titulo", {{"altura", "20"}}, {}, -1});
    t.bands.push_back({"detalhe", {{"altura", "6"}}, {}, -1});
    return t;
}

// Removing first keeps names unique without regard to case, so adding "itens" after "Itens"
// replaces the dataset. Only the pointer is kept; the dataset stays the caller's.
void Pipelines::Add(std::string name, db::DataSet* dataSet) {
    Remove(name);
    items_.emplace_back(std::move(name), dataSet);
}

void Pipelines::Remove(const std::string& name) {
    items_.erase(std::remove_if(items_.begin(), items_.end(), [&](const auto& p) { return SameName(p.first, name); }),
                 items_.end());
}

// Gives null for an unknown name, which Binder::DataSet turns into a TemplateError.
db::DataSet* Pipelines::Find(const std::string& name) const {
    for (const auto& [n, ds] : items_)
        if (SameName(n, name)) return ds;
    return nullptr;
}

namespace {

// Turns template elements into report elements for one BuildReport call. It holds references to
// the template and the registry, so it must not outlive them.
struct Binder {
    const Template& t;
    const Pipelines& pipelines;

    // An empty name means the template's main pipeline. If that is empty too the result is null,
    // meaning no dataset, while a name that is not registered is an error.
    db::DataSet* DataSet(const std::string& pipelineName) const {
        const std::string n = pipelineName.empty() ? t.pipeline : pipelineName;
        if (n.empty()) return nullptr;
        db::DataSet* ds = pipelines.Find(n);
        if (!ds)
            throw TemplateError("O modelo de relatório \"" + t.name + "\" usa o pipeline \"" + n +
                                "\", que não existe para este relatório.");
        return ds;
    }

    // The check is skipped for a dataset that is not active, so a wrong field name there is not
    // reported while the report is being built.
    void CheckField(db::DataSet* ds, const std::string& pipelineName, const std::string& field) const {
        if (!ds || field.empty() || !ds->Active()) return;
        if (!ds->FindField(field))
            throw TemplateError("O modelo de relatório \"" + t.name + "\" usa o campo \"" + field +
                                "\", que o pipeline \"" + (pipelineName.empty() ? t.pipeline : pipelineName) +
                                "\" não tem.");
    }

    // Does not report errors: a missing or unreadable value gives the fallback, since from_chars
    // leaves d alone when it fails. Parsed templates have had these numbers checked already;
    // templates filled through Set have not.
    static double D(const TemplateElement& e, const char* n, double fallback) {
        std::string v = e.Get(n);
        if (v.empty()) return fallback;
        double d = fallback;
        std::from_chars(v.data(), v.data() + v.size(), d);
        return d;
    }

    // Only these exact spellings mean yes; anything else, "Sim" and an empty value included, means
    // no. Callers whose default is yes therefore test for an empty value first, as Common does
    // with visivel.
    static bool B(const std::string& v) { return v == "1" || v == "sim" || v == "true"; }

    static void Common(const TemplateElement& e, Element& el) {
        el.SetName(e.Get("nome"));
        el.SetBounds(D(e, "x", 0), D(e, "y", 0), D(e, "largura", 30), D(e, "altura", 5));
        std::string vis = e.Get("visivel");
        if (!vis.empty()) el.SetVisible(B(vis));
    }

    // Unknown font or alignment names are not errors: they give Helvetica and left alignment.
    static void Text(const TemplateElement& e, TextElement& el) {
        PdfFont f;
        std::string fam = e.Get("fonte", "helvetica");
        f.family = fam == "courier" ? PdfFont::Family::Courier
                   : fam == "times" ? PdfFont::Family::Times
                                    : PdfFont::Family::Helvetica;
        f.size = D(e, "tamanho", 10);
        f.bold = B(e.Get("negrito"));
        f.italic = B(e.Get("italico"));
        el.SetFont(f);
        std::string a = e.Get("alinhamento", "esquerda");
        el.SetAlignment(a == "centro" ? Align::Center : a == "direita" ? Align::Right : Align::Left);
        el.SetGray(D(e, "cinza", 0));
        el.SetClipped(B(e.Get("recorta")));
    }

    // Each branch adds the element to the band first and then sets it up through the reference.
    // The reference stays good because the band holds its elements by unique_ptr, and if a name
    // lookup throws, the element goes away together with the unfinished report.
    void Element(const TemplateElement& e, Band& band) const {
        const std::string& k = e.kind;
        if (k == "rotulo") {
            auto& el = band.Add<Label>();
            Common(e, el), Text(e, el);
            el.SetCaption(e.Get("texto"));
        } else if (k == "campo") {
            auto& el = band.Add<DBText>();
            Common(e, el), Text(e, el);
            db::DataSet* ds = DataSet(e.Get("pipeline"));
            CheckField(ds, e.Get("pipeline"), e.Get("campo"));
            el.SetDataSet(ds);
            el.SetDataField(e.Get("campo"));
            el.SetDisplayFormat(e.Get("formato"));
        } else if (k == "memo") {
            auto& el = band.Add<Memo>();
            Common(e, el), Text(e, el);
            el.SetLines(e.Get("texto"));
            // The dataset is looked up only when a field is named, so a memo with fixed text needs
            // no pipeline. Images and barcodes follow the same rule.
            if (!e.Get("campo").empty()) {
                db::DataSet* ds = DataSet(e.Get("pipeline"));
                CheckField(ds, e.Get("pipeline"), e.Get("campo"));
                el.SetDataSet(ds);
                el.SetDataField(e.Get("campo"));
            }
            std::string st = e.Get("estica");
            // Set only when given, because a Memo stretches by default.
            if (!st.empty()) el.SetStretch(B(st));
        } else if (k == "sistema") {
            auto& el = band.Add<SystemData>();
            Common(e, el), Text(e, el);
            std::string tp = e.Get("tipo", "pagina");
            el.SetDataKind(tp == "pagina_de"   ? SystemData::Kind::PageOfPages
                           : tp == "data_hora" ? SystemData::Kind::DateTime
                           : tp == "contagem"  ? SystemData::Kind::DetailCount
                                               : SystemData::Kind::PageNumber);
            el.SetPrefix(e.Get("prefixo"));
        } else if (k == "imagem") {
            auto& el = band.Add<Image>();
            Common(e, el);
            if (!e.Get("campo").empty()) {
                db::DataSet* ds = DataSet(e.Get("pipeline"));
                CheckField(ds, e.Get("pipeline"), e.Get("campo"));
                el.SetDataSet(ds);
                el.SetDataField(e.Get("campo"));
            }
        } else if (k == "codigo_barras") {
            auto& el = band.Add<BarcodeElement>();
            Common(e, el);
            std::string s = e.Get("simbologia", "code128");
            el.SetSymbology(s == "i2of5" ? Symbology::Interleaved2of5
                            : s == "qr"  ? Symbology::QrCode
                                         : Symbology::Code128);
            el.SetData(e.Get("dados"));
            if (!e.Get("campo").empty()) {
                db::DataSet* ds = DataSet(e.Get("pipeline"));
                CheckField(ds, e.Get("pipeline"), e.Get("campo"));
                el.SetDataSet(ds);
                el.SetDataField(e.Get("campo"));
            }
        } else {
            auto& el = band.Add<Shape>();
            Common(e, el);
            el.SetShapeKind(k == "linha_v"   ? Shape::Kind::VerticalLine
                            : k == "caixa"   ? Shape::Kind::Rectangle
                            : k == "caixa_cheia" ? Shape::Kind::FilledRectangle
                                                 : Shape::Kind::HorizontalLine);
            el.SetPenWidth(D(e, "espessura", 0.5));
            // Replaces the Shape class's own default gray in every case: lines and plain boxes are
            // black unless told otherwise, and only the filled box starts at 0.8.
            el.SetGray(D(e, "cinza", k == "caixa_cheia" ? 0.8 : 0));
        }
    }
};

// A band without altura gets height 0, and one without visivel keeps the band's default of
// visible.
void FillBand(const Binder& binder, const TemplateBand& tb, Band& band) {
    double h = 0;
    std::string v = Get(tb.attributes, "altura", "0");
    std::from_chars(v.data(), v.data() + v.size(), h);
    band.SetHeight(h);
    std::string vis = Get(tb.attributes, "visivel", {});
    if (!vis.empty()) band.SetVisible(Binder::B(vis));
    for (const auto& e : tb.elements) binder.Element(e, band);
}

}  // namespace

// Creates groups and sub-details before any band is filled, because bands refer to them by index.
// A pipeline or field that cannot be found throws TemplateError and the partly built report is
// freed.
std::unique_ptr<Report> BuildReport(const Template& t, const Pipelines& pipelines) {
    Binder binder{t, pipelines};
    auto report = std::make_unique<Report>();
    report->SetTitle(t.name);
    report->Page() = t.page;
    report->SetPrinter(t.printer);
    if (!t.pipeline.empty()) report->SetDataSet(binder.DataSet(t.pipeline));
    // Runs parallel to t.groups, so a band's owner indexes it directly. The pointers stay valid
    // while more groups are added, because the report holds each Group in its own unique_ptr; subs
    // works the same way.
    std::vector<Group*> groups;
    for (const auto& g : t.groups) {
        Group& group = report->AddGroup(Get(g.attributes, "campo", {}));
        group.newPage = Binder::B(Get(g.attributes, "nova_pagina", {}));
        group.keepTogether = Binder::B(Get(g.attributes, "manter_junto", {}));
        group.reprintHeader = Binder::B(Get(g.attributes, "repete_cabecalho", {}));
        groups.push_back(&group);
    }
    std::vector<SubDetail*> subs;
    for (const auto& s : t.subDetails) {
        const std::string p = Get(s.attributes, "pipeline", {});
        subs.push_back(&report->AddSubDetail(binder.DataSet(p)));
    }
    for (const auto& b : t.bands) {
        Band* band = nullptr;
        if (b.kind == "titulo") band = &report->TitleBand();
        else if (b.kind == "cabecalho_pagina") band = &report->PageHeader();
        else if (b.kind == "cabecalho_colunas") band = &report->ColumnHeader();
        else if (b.kind == "detalhe") band = &report->Detail();
        else if (b.kind == "sumario") band = &report->Summary();
        else if (b.kind == "rodape_pagina") band = &report->PageFooter();
        else if (b.kind == "grupo_cabecalho") band = &groups.at(b.owner)->header;
        else if (b.kind == "grupo_rodape") band = &groups.at(b.owner)->footer;
        else if (b.kind == "sub_cabecalho") band = &subs.at(b.owner)->header;
        else if (b.kind == "sub_detalhe") band = &subs.at(b.owner)->detail;
        else if (b.kind == "sub_rodape") band = &subs.at(b.owner)->footer;
        // A kind that matches none of the names above is left out without an error; ParseTemplate
        // has already refused such kinds in text.
        if (band) FillBand(binder, b, *band);
    }
    return report;
}

// The name passed in is used for errors in the text. Errors found while building show the
// template's own nome when the relatorio line gives one.
std::unique_ptr<Report> LoadReport(const std::string& text, const std::string& name, const Pipelines& pipelines) {
    return BuildReport(ParseTemplate(text, name), pipelines);
}

}  // namespace print::report
