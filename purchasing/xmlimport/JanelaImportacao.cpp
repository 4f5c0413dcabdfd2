#include "purchasing/xmlimport/JanelaImportacao.h"

#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/xmlimport/U_RegraImpostoEntrada.h"

namespace xmlimport {

namespace {

void Texto(db::DataSet& d, const char* campo, const std::string& v) { d.FieldByName(campo)->SetAsString(v); }
void Moeda(db::DataSet& d, const char* campo, core::Currency v) { d.FieldByName(campo)->SetAsCurrency(v); }

}  // namespace

std::int64_t NumeroInteiro(const std::string& t) {
    if (t.empty() || t.size() > 15) return 0;
    for (char c : t)
        if (c < '0' || c > '9') return 0;
    return std::stoll(t);
}

void DefineTabelasImportacao(db::MemoryTable& itens, db::MemoryTable& titulos, db::MemoryTable& documentos,
                             bool adiantamento) {
    using db::FieldType;
    for (const char* c : {"ProdutoDe", "ProdutoPara", "UnidadeMedida", "UnidadeMaterial", "CfopDe", "CfopPara", "IcmsDe",
                          "IcmsPara", "IpiDe", "IpiPara", "CofinsDe", "CofinsPara"})
        itens.AddFieldDef(c, FieldType::String);
    itens.AddFieldDef("ProdutoDescricao", FieldType::String, 40);
    itens.AddFieldDef("DescricaoProdutoPara", FieldType::String, 60);
    for (const char* c : {"ProdutoQtde", "ProdutoValor", "ProdutoValorLiquido"}) itens.AddFieldDef(c, FieldType::Currency);
    itens.AddFieldDef("QuantidadeConvertida", FieldType::Float);
    itens.AddFieldDef("id_item", FieldType::Integer);
    itens.Open();
    itens.FieldByName("ProdutoQtde")->SetDisplayFormat("#,###,##0.00");
    itens.FieldByName("ProdutoValor")->SetDisplayFormat("###,###,###,##0.00");
    itens.FieldByName("ProdutoValorLiquido")->SetDisplayFormat("###,###,###,##0.00");
    itens.FieldByName("QuantidadeConvertida")->SetDisplayFormat("#,0.000");

    titulos.AddFieldDef("NumeroDuplicata", FieldType::String, 7);
    titulos.AddFieldDef("DataVencimento", FieldType::String, 10);
    titulos.AddFieldDef("Valor", FieldType::Currency);
    titulos.AddFieldDef("RazaoSocial", FieldType::String, 100);
    if (adiantamento) titulos.AddFieldDef("AdiantamentoDescricao", FieldType::String, 40);
    titulos.Open();
    titulos.FieldByName("Valor")->SetDisplayFormat("###,###,###,##0.00");

    documentos.AddFieldDef("Nota", FieldType::String);
    documentos.AddFieldDef("DataEmissao", FieldType::String, 100);
    documentos.AddFieldDef("especie", FieldType::String, 7);
    documentos.AddFieldDef("serie", FieldType::String, 19);
    documentos.AddFieldDef("chaveacesso", FieldType::String, 44);
    documentos.AddFieldDef("Valor", FieldType::String);
    documentos.Open();
}

void MostraTitulos(db::MemoryTable& tabela, const TitulosImportacao& titulos, bool adiantamento) {
    tabela.EmptyTable();
    for (const TituloImportacao& t : titulos.linhas) {
        tabela.Append();
        Texto(tabela, "NumeroDuplicata", t.numeroDuplicata);
        Texto(tabela, "DataVencimento", t.vencimento);
        if (t.valor) Moeda(tabela, "Valor", *t.valor);
        Texto(tabela, "RazaoSocial", t.razaoSocial);
        if (adiantamento) Texto(tabela, "AdiantamentoDescricao", t.adiantamento == 1 ? "Sim" : "Não");
        tabela.Post();
    }
}

void MostraLinhas(db::MemoryTable& d, const GradeImportacao& g) {
    d.EmptyTable();
    for (const LinhaImportacao& l : g.linhas) {
        d.Append();
        d.FieldByName("id_item")->SetAsInteger(l.idItem);
        Texto(d, "ProdutoDe", l.produtoDe);
        Texto(d, "ProdutoDescricao", l.produtoDescricao);
        Moeda(d, "ProdutoQtde", l.produtoQtde);
        Texto(d, "UnidadeMedida", l.unidadeMedida);
        Moeda(d, "ProdutoValor", l.produtoValor);
        Texto(d, "ProdutoPara", l.produtoPara);
        Texto(d, "DescricaoProdutoPara", l.descricaoProdutoPara);
        Texto(d, "UnidadeMaterial", l.unidadeMaterial);
        if (l.fatorConversao) d.FieldByName("QuantidadeConvertida")->SetAsFloat(l.quantidadeConvertida);
        Texto(d, "CfopDe", l.cfopDe);
        Texto(d, "CfopPara", l.cfopPara);
        Texto(d, "IcmsDe", l.icmsDe);
        Texto(d, "IcmsPara", l.icmsPara);
        Texto(d, "IpiDe", l.ipiDe);
        Texto(d, "IpiPara", l.ipiPara);
        Texto(d, "CofinsDe", l.cofinsDe);
        Texto(d, "CofinsPara", l.cofinsPara);
        Moeda(d, "ProdutoValorLiquido", l.produtoValorLiquido);
        d.Post();
    }
    d.First();
}

void MostraDocumentosRelacionados(db::MemoryTable& d, const DocumentoFornecedor& doc, std::int64_t empresa) {
    d.EmptyTable();
    for (const DocumentoRelacionado& r : DocumentosRelacionados(doc, empresa)) {
        d.Append();
        Texto(d, "Nota", r.nota);
        Texto(d, "DataEmissao", r.dataEmissao);
        Texto(d, "especie", r.especie);
        Texto(d, "serie", r.serie);
        Texto(d, "chaveacesso", r.chaveAcesso);
        Texto(d, "Valor", r.valor);
        d.Post();
    }
}

std::vector<LinhaImportacao> LinhasDaGrade(const GradeImportacao& grade, db::DataSet& g, std::int64_t empresa) {
    std::vector<LinhaImportacao> linhas = grade.linhas;
    g.First();
    for (std::size_t i = 0; i < linhas.size() && !g.Eof(); ++i, g.Next()) {
        LinhaImportacao& l = linhas[i];
        const std::string para = core::Trim(g.FieldByName("ProdutoPara")->AsString());
        if (para != l.produtoPara) {
            l.produtoPara = para;
            AplicaMaterial(l, empresa);
        }
        l.cfopPara = g.FieldByName("CfopPara")->AsString();
        l.icmsPara = g.FieldByName("IcmsPara")->AsString();
        l.ipiPara = g.FieldByName("IpiPara")->AsString();
        l.cofinsPara = g.FieldByName("CofinsPara")->AsString();
    }
    return linhas;
}

DocumentoFornecedor LeDocumentoJanela(const std::string& xml, const std::string& especie, std::string& cnpjEmitente,
                                      std::string& cnpjDestinatario) {
    const Especie e = especie == "NFE" ? Especie::NFe : Especie::CTe;
    DocumentoFornecedor d = LeDocumentoFornecedor(xml, e);
    cnpjDestinatario = d.destinatario.Documento();
    cnpjEmitente = e == Especie::NFe ? d.emitente.Documento() : d.emitente.cnpj;
    return d;
}

bool DecideImpostoAutomatico(const ui::DateEdit& entrada, bool exigeData) {
    if (!UtilizaImpostoEntradaAutomatico()) return false;
    if (exigeData && entrada.IsEmpty()) return false;
    const Variant inicio = InicioImpostoEntradaAutomatico();
    const double dia = inicio.IsNull() ? 0 : static_cast<double>(static_cast<std::int64_t>(inicio.AsFloat()));
    return static_cast<double>(static_cast<std::int64_t>(entrada.Date())) >= dia;
}

std::optional<core::TDateTime> DataDocumento(const std::string& d) {
    core::TDateTime r = 0;
    if (d.size() == 10 && core::TryEncodeDate(std::stoi(d.substr(6)), std::stoi(d.substr(3, 2)), std::stoi(d.substr(0, 2)), r))
        return r;
    return std::nullopt;
}

DadosImportacao DadosDaJanela(const CabecalhoJanela& c, const EmitenteImportacao& emitente,
                              const TitulosImportacao& titulos, const GradeImportacao& grade, db::MemoryTable& tabela) {
    DadosImportacao d;
    d.xml = c.xml;
    d.chaveAberta = c.chave;
    d.especie = c.tipoDocumento == "CTe" ? Especie::CTe : Especie::NFe;
    d.emitente = emitente;
    d.empresa = c.empresa;
    d.ufEmpresa = c.ufEmpresa;
    if (!c.entrada->IsEmpty()) d.dataEntrada = c.entrada->Date();
    if (!c.emissao->IsEmpty()) d.dataEmissao = c.emissao->Date();
    d.categoria = NumeroInteiro(c.categoria);
    d.automatico = c.automatico;
    d.titulos = titulos.linhas;
    // The loaded rows in grid order, with the codes the user typed over them.
    d.linhas = LinhasDaGrade(grade, tabela, c.empresa);
    return d;
}

bool ConfirmaImportacao(const std::string& pergunta) {
    return ui::MessageDlg(pergunta, ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes;
}

}  // namespace xmlimport
