#pragma once
// Report templates kept as text in the database (note layouts, document models):
// our own versioned, line-based format (docs/templates.md), read into a
// `Template` and built into a banded `Report` over named pipelines (datasets
// registered under names such as "RBpp_NotaFiscal"). A text that does not start
// with the format's first line is refused with a message naming the template:
// templates made by other report programs must be re-created here.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/print/PrintError.h"
#include "platform/print/report/Report.h"

namespace db {
class DataSet;
}

namespace print::report {

// The first line of every template; the number is the format's version.
inline constexpr const char* kTemplateMagic = "KORVA-MODELO";
inline constexpr int kTemplateVersion = 1;

// A template that cannot be read or bound; the message is for the user.
class TemplateError : public PrintError {
public:
    using PrintError::PrintError;
};

// One attribute of a line: name=value (value unquoted in memory).
using TemplateAttribute = std::pair<std::string, std::string>;

struct TemplateElement {
    std::string kind;  // rotulo, campo, memo, linha_h, linha_v, caixa, caixa_cheia, imagem, codigo_barras, sistema
    std::vector<TemplateAttribute> attributes;
    std::string Get(const std::string& name, const std::string& fallback = {}) const;
    void Set(const std::string& name, std::string value);
};

struct TemplateBand {
    // titulo, cabecalho_pagina, cabecalho_colunas, detalhe, sumario, rodape_pagina,
    // grupo_cabecalho, grupo_rodape (of the last group), sub_cabecalho, sub_detalhe,
    // sub_rodape (of the last sub-detail).
    std::string kind;
    std::vector<TemplateAttribute> attributes;  // altura, visivel
    std::vector<TemplateElement> elements;
    int owner = -1;  // index of its group or sub-detail, -1 for the report's own bands
};

struct TemplateGroup {
    std::vector<TemplateAttribute> attributes;  // campo, nova_pagina, manter_junto, repete_cabecalho
};

struct TemplateSubDetail {
    std::vector<TemplateAttribute> attributes;  // pipeline
};

struct Template {
    int version = kTemplateVersion;
    std::string name;          // relatorio nome=
    std::string pipeline;      // relatorio pipeline= (the rows the detail band walks)
    std::string printer;       // impressora nome= (empty: the session's)
    PageSetup page;            // pagina largura= altura= margens=
    std::vector<TemplateGroup> groups;
    std::vector<TemplateSubDetail> subDetails;
    std::vector<TemplateBand> bands;

    // The pipelines the template reads, each once, in the order met.
    std::vector<std::string> Pipelines() const;
};

// Whether `text` is in our format (its first line, leading blanks and a UTF-8
// byte-order mark aside, is the magic word and a number).
bool IsTemplateText(const std::string& text);

// Reads a template; `name` is how the user knows it (the layout's description),
// used in the messages. Raises TemplateError: not our format, a newer version,
// or a line it cannot read (with its number).
Template ParseTemplate(const std::string& text, const std::string& name);

// Writes the template in the format (the inverse of ParseTemplate).
std::string WriteTemplate(const Template& t);

// An empty template for a new layout: a page of the given size with an empty
// title and detail band over `pipeline`.
Template NewTemplate(const std::string& name, const std::string& pipeline, double widthMm = 210,
                     double heightMm = 297);

// Named datasets a template may read.
class Pipelines {
public:
    void Add(std::string name, db::DataSet* dataSet);
    void Remove(const std::string& name);
    void Clear() { items_.clear(); }
    db::DataSet* Find(const std::string& name) const;  // case-insensitive; nullptr when absent
    const std::vector<std::pair<std::string, db::DataSet*>>& Items() const { return items_; }

private:
    std::vector<std::pair<std::string, db::DataSet*>> items_;
};

// Builds the report. Raises TemplateError naming the template and the pipeline
// or field it lacks (fields are checked on pipelines that are open).
std::unique_ptr<Report> BuildReport(const Template& t, const Pipelines& pipelines);

// ParseTemplate and BuildReport in one.
std::unique_ptr<Report> LoadReport(const std::string& text, const std::string& name, const Pipelines& pipelines);

}  // namespace print::report
