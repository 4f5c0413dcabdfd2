/*
 * Moves an imported document between the structures the load and the save work with and the
 * in-memory tables the window's grids edit, and hooks searches and checks of typed codes onto
 * those grids. Columns are defined and opened first, then filled from the loaded rows, then edited
 * through the attached handlers, and at the end read back over a copy of the loaded rows. Grid
 * rows and loaded rows are matched by position alone, so both must keep the same order until the
 * save's data has been gathered. Refusals travel as EDocumentoFornecedor or as a returned message,
 * where an empty text means accepted.
 */
#include "purchasing/xmlimport/JanelaImportacao.h"

#include <algorithm>
#include <memory>
#include <set>
#include <type_traits>
#include <utility>

#include "platform/core/Text.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/OrdensCompraNota.sql.h"
#include "purchasing/items/RemessaItem.sql.h"
#include "purchasing/xmlimport/JanelaImportacao.sql.h"
#include "purchasing/xmlimport/LinhasImportacao.sql.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.sql.h"
#include "purchasing/xmlimport/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "purchasing/xmlimport/U_RegraImpostoEntrada.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace xmlimport {

namespace {

void PoeTexto(db::DataSet& d, const char* campo, const std::string& v) { d.FieldByName(campo)->SetAsString(v); }
void PoeMoeda(db::DataSet& d, const char* campo, core::Currency v) { d.FieldByName(campo)->SetAsCurrency(v); }

}  // namespace

// Each table is opened only after its last column is defined, and the display formats come after
// Open because they are set on the fields themselves. The two flags decide which optional columns
// exist. Code shared with windows that lack such a column must look it up with FindField and test
// for null, as FieldByName is for columns that are certain to be there.
void DefineTabelasImportacao(db::MemoryTable& itens, db::MemoryTable& titulos, db::MemoryTable& documentos,
                             bool adiantamento, bool notaRemessa) {
    using db::FieldType;
    for (const char* c : {"ProdutoDe", "ProdutoPara", "UnidadeMedida", "UnidadeMaterial", "CfopDe", "CfopPara", "IcmsDe",
                          "IcmsPara", "IpiDe", "IpiPara", "CofinsDe", "CofinsPara"})
        itens.AddFieldDef(c, FieldType::String);
    itens.AddFieldDef("ProdutoDescricao", FieldType::String, 40);
    itens.AddFieldDef("DescricaoProdutoPara", FieldType::String, 60);
    for (const char* c : {"ProdutoQtde", "ProdutoValor", "ProdutoValorLiquido"}) itens.AddFieldDef(c, FieldType::Currency);
    itens.AddFieldDef("QuantidadeConvertida", FieldType::Float);
    itens.AddFieldDef("id_item", FieldType::Integer);
    itens.AddFieldDef("AplicacaoDireta", FieldType::Integer);
    itens.AddFieldDef("CodigoAlmoxarifado", FieldType::Integer);
    for (const char* c : {"AliquotaIcms", "AliquotaIPI", "AliquotaPis", "AliquotaCofins"})
        itens.AddFieldDef(c, FieldType::Currency);
    // ValidaNotaRemessa reads NotaRemessa and SequencialNotaSaida with FieldByName, so it needs a
    // table defined with this flag. NotasRemessaDaGrade, FormatosDaGrade and MostraLinhas look
    // their optional columns up first and simply skip them when the flag was off.
    if (notaRemessa) {
        itens.AddFieldDef("NotaRemessa", FieldType::Integer);
        itens.AddFieldDef("SequencialNotaSaida", FieldType::Integer);
        // The newest window's own columns: the purchase quantity, the boxes or pieces and the
        // ICMS reduction.
        itens.AddFieldDef("QuantidadeCompra", FieldType::Float);
        itens.AddFieldDef("QtdeCxPc", FieldType::Integer);
        itens.AddFieldDef("ReducaoIcms", FieldType::Currency);
        // How the retained ICMS ST is treated: a key of the window's format list.
        itens.AddFieldDef("FORMATO_ICMS_ST_RETIDO", FieldType::Integer);
    }
    itens.Open();
    itens.FieldByName("ProdutoQtde")->SetDisplayFormat("#,###,##0.00");
    itens.FieldByName("ProdutoValor")->SetDisplayFormat("###,###,###,##0.00");
    itens.FieldByName("ProdutoValorLiquido")->SetDisplayFormat("###,###,###,##0.00");
    // The mask rounds to three places on screen only; the field keeps the full floating-point
    // quantity, and UnidadesDaGrade reads that one back.
    itens.FieldByName("QuantidadeConvertida")->SetDisplayFormat("#,0.000");

    titulos.AddFieldDef("Fornecedor", FieldType::Integer);
    titulos.AddFieldDef("NumeroDuplicata", FieldType::String, 7);
    // The due date is kept as text of up to ten characters. TitulosDaGrade hands it on trimmed but
    // not parsed, so an unfinished date survives the trip through the grid.
    titulos.AddFieldDef("DataVencimento", FieldType::String, 10);
    titulos.AddFieldDef("Valor", FieldType::Currency);
    titulos.AddFieldDef("RazaoSocial", FieldType::String, 100);
    titulos.AddFieldDef("Sequencial", FieldType::Integer);
    titulos.AddFieldDef("Aprovado", FieldType::Integer);
    // The same `adiantamento` value must be given here, to MostraTitulos and to TitulosDaGrade,
    // since those two reach these columns by name whenever it is set. InsereTituloManual asks the
    // table instead and works with both layouts.
    if (adiantamento) {
        titulos.AddFieldDef("AdiantamentoDescricao", FieldType::String, 40);
        titulos.AddFieldDef("Adiantamento", FieldType::Integer);
        titulos.AddFieldDef("SequencialTitulo", FieldType::Integer);
    }
    titulos.Open();
    titulos.FieldByName("Valor")->SetDisplayFormat("###,###,###,##0.00");

    documentos.AddFieldDef("Nota", FieldType::String);
    documentos.AddFieldDef("DataEmissao", FieldType::String, 100);
    documentos.AddFieldDef("especie", FieldType::String, 7);
    documentos.AddFieldDef("serie", FieldType::String, 19);
    documentos.AddFieldDef("chaveacesso", FieldType::String, 44);
    documentos.AddFieldDef("Valor", FieldType::String);
    documentos.AddFieldDef("Mod", FieldType::String);
    documentos.Open();
}

// Rebuilds the table from nothing, so whatever was typed into it before is lost. A title without a
// value leaves the Valor cell null, and TitulosDaGrade turns a null cell back into "no value",
// which keeps it distinct from a title worth 0.
void MostraTitulos(db::MemoryTable& tabela, const TitulosImportacao& titulos, bool adiantamento) {
    tabela.EmptyTable();
    for (const TituloImportacao& t : titulos.linhas) {
        tabela.Append();
        PoeTexto(tabela, "NumeroDuplicata", t.numeroDuplicata);
        PoeTexto(tabela, "DataVencimento", t.vencimento);
        if (t.valor) PoeMoeda(tabela, "Valor", *t.valor);
        // The supplier first: the name the document gives stays over the register's.
        tabela.FieldByName("Fornecedor")->SetAsInteger(t.fornecedor);
        PoeTexto(tabela, "RazaoSocial", t.razaoSocial);
        tabela.FieldByName("Sequencial")->SetAsInteger(t.sequencial);
        tabela.FieldByName("Aprovado")->SetAsInteger(t.aprovado);
        if (adiantamento) {
            // The text is derived from the flag for display: 1 shows the word, any other value
            // shows blank. Only the number is read back by TitulosDaGrade, so a change to the text
            // alone has no effect on the save.
            PoeTexto(tabela, "AdiantamentoDescricao", t.adiantamento == 1 ? "Adiantamento" : "");
            tabela.FieldByName("Adiantamento")->SetAsInteger(t.adiantamento);
            tabela.FieldByName("SequencialTitulo")->SetAsInteger(t.sequencialTitulo);
        }
        tabela.Post();
    }
    tabela.First();
}

TitulosImportacao TitulosDaGrade(db::DataSet& tabela, bool adiantamento) {
    // A row still being typed is posted before the walk, so that its last values are in the table
    // when they are read.
    if (tabela.State() == db::DataSetState::Edit || tabela.State() == db::DataSetState::Insert) tabela.Post();
    TitulosImportacao t;
    // Null cells of the integer columns count as 0, which is also what a title inserted by hand
    // carries in Sequencial and Aprovado.
    auto inteiro = [&](const char* c) { return tabela.FieldByName(c)->IsNull() ? 0 : tabela.FieldByName(c)->AsInteger(); };
    for (tabela.First(); !tabela.Eof(); tabela.Next()) {
        TituloImportacao r;
        r.fornecedor = inteiro("Fornecedor");
        r.razaoSocial = tabela.FieldByName("RazaoSocial")->AsString();
        r.numeroDuplicata = tabela.FieldByName("NumeroDuplicata")->AsString();
        r.vencimento = core::Trim(tabela.FieldByName("DataVencimento")->AsString());
        if (!tabela.FieldByName("Valor")->IsNull()) r.valor = tabela.FieldByName("Valor")->AsCurrency();
        r.sequencial = inteiro("Sequencial");
        r.aprovado = static_cast<int>(inteiro("Aprovado"));
        if (adiantamento) {
            r.adiantamento = static_cast<int>(inteiro("Adiantamento"));
            r.sequencialTitulo = inteiro("SequencialTitulo");
        }
        t.linhas.push_back(std::move(r));
    }
    // The next position is the number of rows read, not the highest Sequencial: a grid of three
    // titles gives 3, whatever numbers those rows carry.
    t.proximo = static_cast<std::int64_t>(t.linhas.size());
    tabela.First();
    return t;
}

// Adds a title with explicit zeros instead of nulls, so it reads back as a title with a value of
// 0. The supplier is written before the name: where LigaFornecedorTitulos is attached, setting the
// code looks the supplier up and writes the registered name, and the name given here then replaces
// it. An unknown supplier is refused by that same check, before the row is posted.
void InsereTituloManual(db::DataSet& tabela, std::int64_t fornecedor, const std::string& razaoSocial,
                        const std::string& vencimento) {
    tabela.Append();
    tabela.FieldByName("Valor")->SetAsCurrency(core::Currency());
    PoeTexto(tabela, "NumeroDuplicata", "0");
    PoeTexto(tabela, "DataVencimento", vencimento);
    tabela.FieldByName("Fornecedor")->SetAsInteger(fornecedor);
    PoeTexto(tabela, "RazaoSocial", razaoSocial);
    tabela.FieldByName("Sequencial")->SetAsInteger(0);
    tabela.FieldByName("Aprovado")->SetAsInteger(0);
    if (db::Field* a = tabela.FindField("Adiantamento")) a->SetAsInteger(0);
    tabela.Post();
}

// Serves as the body of the field's validation, so it works on the current row and writes the name
// beside the code. An empty code passes untouched. An unknown one raises before RazaoSocial is
// changed, leaving the old name in place while the caller refuses the new code.
void FornecedorDoTitulo(db::DataSet& tabela) {
    db::Field* f = tabela.FieldByName("Fornecedor");
    if (f->IsNull()) return;
    auto q = NovaQuery(JanelaImportacao_sql::Q_RazaoSocialFornecedor);
    q->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(f->AsInteger());
    q->Open();
    if (q->IsEmpty()) throw EDocumentoFornecedor("Fornecedor não existe!");
    tabela.FieldByName("RazaoSocial")->SetAsString(q->Fields(0)->AsString());
}

// Appends the rows in the order of `g.linhas`, because LinhaDaGrade and LinhasDaGrade later find
// the loaded row by its position in the table. These writes reach any handler already attached to
// the PARA fields, so a window with live handlers has to make their `ativo` callback answer false
// while this runs.
void MostraLinhas(db::MemoryTable& d, const GradeImportacao& g) {
    d.EmptyTable();
    for (const LinhaImportacao& l : g.linhas) {
        d.Append();
        d.FieldByName("id_item")->SetAsInteger(l.idItem);
        d.FieldByName("AplicacaoDireta")->SetAsInteger(l.aplicacaoDireta);
        d.FieldByName("CodigoAlmoxarifado")->SetAsInteger(l.codigoAlmoxarifado);
        PoeTexto(d, "ProdutoDe", l.produtoDe);
        PoeTexto(d, "ProdutoDescricao", l.produtoDescricao);
        PoeMoeda(d, "ProdutoQtde", l.produtoQtde);
        PoeTexto(d, "UnidadeMedida", l.unidadeMedida);
        PoeMoeda(d, "ProdutoValor", l.produtoValor);
        PoeTexto(d, "ProdutoPara", l.produtoPara);
        PoeTexto(d, "DescricaoProdutoPara", l.descricaoProdutoPara);
        PoeTexto(d, "UnidadeMaterial", l.unidadeMaterial);
        // Without a conversion factor the quantity cell stays null, so the clerk sees an empty
        // cell instead of a 0 that looks computed.
        if (l.fatorConversao) d.FieldByName("QuantidadeConvertida")->SetAsFloat(l.quantidadeConvertida);
        PoeTexto(d, "CfopDe", l.cfopDe);
        PoeTexto(d, "CfopPara", l.cfopPara);
        PoeTexto(d, "IcmsDe", l.icmsDe);
        PoeTexto(d, "IcmsPara", l.icmsPara);
        PoeTexto(d, "IpiDe", l.ipiDe);
        PoeTexto(d, "IpiPara", l.ipiPara);
        PoeTexto(d, "CofinsDe", l.cofinsDe);
        PoeTexto(d, "CofinsPara", l.cofinsPara);
        PoeMoeda(d, "ProdutoValorLiquido", l.produtoValorLiquido);
        PoeMoeda(d, "AliquotaIcms", l.aliquotaIcms);
        PoeMoeda(d, "AliquotaIPI", l.aliquotaIPI);
        PoeMoeda(d, "AliquotaPis", l.aliquotaPis);
        PoeMoeda(d, "AliquotaCofins", l.aliquotaCofins);
        if (db::Field* formato = d.FindField("FORMATO_ICMS_ST_RETIDO"); formato && l.formatoIcmsStRetido)
            formato->SetAsInteger(*l.formatoIcmsStRetido);
        d.Post();
    }
    d.First();
}

void MostraDocumentosRelacionados(db::MemoryTable& d, const DocumentoFornecedor& doc, std::int64_t empresa) {
    d.EmptyTable();
    for (const DocumentoRelacionado& r : DocumentosRelacionados(doc, empresa)) {
        d.Append();
        PoeTexto(d, "Nota", r.nota);
        PoeTexto(d, "DataEmissao", r.dataEmissao);
        PoeTexto(d, "especie", r.especie);
        PoeTexto(d, "serie", r.serie);
        PoeTexto(d, "chaveacesso", r.chaveAcesso);
        PoeTexto(d, "Valor", r.valor);
        PoeTexto(d, "Mod", r.modelo);
        d.Post();
    }
}

// Starts from a copy of the loaded rows and lays over it what the grid lets the clerk change;
// everything else keeps its loaded value. The loop stops at the shorter of the two sides, so a
// grid row with no loaded counterpart is left out, and a loaded row with no grid row comes back as
// it was loaded.
std::vector<LinhaImportacao> LinhasDaGrade(const GradeImportacao& grade, db::DataSet& g, std::int64_t empresa) {
    std::vector<LinhaImportacao> linhas = grade.linhas;
    g.First();
    for (std::size_t i = 0; i < linhas.size() && !g.Eof(); ++i, g.Next()) {
        LinhaImportacao& l = linhas[i];
        const std::string para = core::Trim(g.FieldByName("ProdutoPara")->AsString());
        // The material's data is fetched again only when the code differs from the loaded one.
        // This has to come before the codes, rates and warehouse below: what AplicaMaterial sets
        // is a starting point, and the values shown in the grid must win over it.
        if (para != l.produtoPara) {
            l.produtoPara = para;
            AplicaMaterial(l, empresa);
        }
        // The four codes are copied even when blank, so emptying a cell empties the row's code.
        // The rates below behave differently: a null rate cell keeps the rate the row already has.
        l.cfopPara = g.FieldByName("CfopPara")->AsString();
        l.icmsPara = g.FieldByName("IcmsPara")->AsString();
        l.ipiPara = g.FieldByName("IpiPara")->AsString();
        l.cofinsPara = g.FieldByName("CofinsPara")->AsString();
        // The rates, the warehouse and direct application the row shows: typed by the clerk
        // or set by the orders.
        for (auto [campo, taxa] : {std::pair{"AliquotaIcms", &l.aliquotaIcms}, {"AliquotaIPI", &l.aliquotaIPI},
                                   {"AliquotaPis", &l.aliquotaPis}, {"AliquotaCofins", &l.aliquotaCofins}})
            if (!g.FieldByName(campo)->IsNull()) *taxa = g.FieldByName(campo)->AsCurrency();
        // Warehouse and direct application are taken from the grid only for a row that has a
        // material, and a null cell keeps what the row already holds.
        if (!l.produtoPara.empty()) {
            if (!g.FieldByName("CodigoAlmoxarifado")->IsNull())
                l.codigoAlmoxarifado = g.FieldByName("CodigoAlmoxarifado")->AsInteger();
            if (!g.FieldByName("AplicacaoDireta")->IsNull())
                l.aplicacaoDireta = static_cast<int>(g.FieldByName("AplicacaoDireta")->AsInteger());
        }
    }
    return linhas;
}

namespace {

// The statement with each named number written in (numbers only: nothing typed enters it).
std::vector<std::string> NumerosNoTexto(std::vector<std::string> linhas,
                                    std::initializer_list<std::pair<const char*, std::int64_t>> numeros) {
    // The replacement is plain text and runs in list order, so no name may be the beginning of
    // another name used in the same statement: replacing a shorter one first would damage the
    // longer one.
    for (std::string& l : linhas)
        for (const auto& [nome, n] : numeros) l = core::StringReplace(l, nome, std::to_string(n), core::rfReplaceAll);
    return linhas;
}

// Gathers the digits and skips everything else, so a formatted code can be used as a key: "12.345"
// builds 1, 12, 123, 1234 and ends at 12345. A text without digits gives 0, which callers pass on
// as the code.
std::int64_t CodigoDoTexto(const std::string& t) {
    std::int64_t n = 0;
    for (char c : t)
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    return n;
}

}  // namespace

// Gives the leading CFOP digit and the kind of nature that the search and the check of a typed
// CFOP both filter by, so that the list offers what the check accepts. The digit applies to an
// NF-e only. When it is 0 and there is no interstate exception, the states decide: a CT-e from SP
// to MG gives {0, "FE"}, from SP to SP {0, "DE"}. With a digit or with the exception the kind
// stays "-".
std::pair<int, std::string> NaturezasPermitidas(const ContextoPesquisa& c) {
    const int digito = c.especie == Especie::NFe
                           ? DigitoCfopPermitido(Especie::NFe, c.cfopDe, c.ufEmitente, c.ufDestinatario, false)
                           : 0;
    std::string tipo = "-";
    if (digito == 0 && !c.excecaoInterestadual) tipo = c.ufEmitente == c.ufDestinatario ? "DE" : "FE";
    return {digito, tipo};
}

// Builds the statement for one kind of search and runs it in the dialog. The type numbers are a
// contract with the grid bindings further down, so renumbering a case means changing them too. An
// empty result covers a cancelled search, an empty answer and an unknown type alike, and callers
// take it as "leave the cell as it is".
std::string PesquisaPorTipo(int tipo, const ContextoPesquisa& c) {
    std::vector<std::string> texto;
    switch (tipo) {
        case 0:
            // The key list is shared by number, so list 0 is emptied before the orders go in;
            // otherwise keys of an earlier search would widen this one. With `itensDasOrdens` set
            // but no orders given, the orders' statement is still used and the list is left as it
            // stands.
            if (!c.ordens.empty()) {
                // Bound as values of the key list, never spliced into the statement.
                LimpaClausulaIn(0);
                for (const std::string& o : c.ordens) InsereClausulaIn(0, Variant(o));
            }
            texto = c.itensDasOrdens || !c.ordens.empty() ? JanelaImportacao_sql::PesquisaMaterialOrdens
                                                          : JanelaImportacao_sql::PesquisaMaterial;
            break;
        case 1: {
            const auto [digito, natureza] = NaturezasPermitidas(c);
            // The kind of nature is one of three fixed words, never typed text.
            texto = NumerosNoTexto(JanelaImportacao_sql::PesquisaNatureza, {{":DIGITO", digito}});
            for (std::string& l : texto) l = core::StringReplace(l, ":TIPO_NATUREZA", "'" + natureza + "'", core::rfReplaceAll);
            break;
        }
        case 2: texto = JanelaImportacao_sql::PesquisaIcms; break;
        case 3: texto = JanelaImportacao_sql::PesquisaIpi; break;
        case 4: texto = JanelaImportacao_sql::PesquisaPisCofins; break;
        case 5:
            // The typed material goes through CodigoDoTexto, so what reaches the statement text is
            // a number even when the cell holds letters or punctuation. A blank cell searches with
            // material 0.
            texto =
                NumerosNoTexto(JanelaImportacao_sql::PesquisaAlmoxarifado,
                               {{":CODIGO_EMPRESA", c.empresa}, {":CODIGO_MATERIAL", CodigoDoTexto(c.produtoPara)}});
            break;
        case 6: texto = JanelaImportacao_sql::PesquisaFornecedor; break;
        case 7:
            texto = NumerosNoTexto(JanelaImportacao_sql::PesquisaUnidade,
                                   {{":CODIGO_MATERIAL", CodigoDoTexto(c.produtoPara)}});
            break;
        case 8:
            texto = NumerosNoTexto(JanelaImportacao_sql::PesquisaContaMaterial,
                                   {{":CODIGO_MATERIAL", CodigoDoTexto(c.produtoPara)}});
            break;
        case 9:
            texto = NumerosNoTexto(JanelaImportacao_sql::PesquisaObjetoCusto,
                                   {{":CONTA", c.conta}, {":CODIGO_EMPRESA", c.empresa}});
            break;
        case 10:
            texto = NumerosNoTexto(RemessaItem_sql::PesquisaNotaRemessa,
                                   {{":codigo_fornecedor", c.fornecedor}, {":codigo_material", CodigoDoTexto(c.produtoPara)}});
            break;
        default: return {};
    }
    // The module's search dialog, or one of its own while the module has none.
    std::unique_ptr<TF_PesquisaGlobal> proprio;
    // `proprio` stays empty when the shared dialog is used, so only a dialog created here is
    // destroyed on return. It is declared outside the block because `p` still points to it during
    // the search.
    TF_PesquisaGlobal* p = F_PesquisaGlobal;
    if (!p) {
        proprio.reset(ui::detail::FinishCreate(new TF_PesquisaGlobal(nullptr)));
        p = proprio.get();
    }
    const Variant v = p->Pesquisa(texto, 1, false);
    return v.IsNull() || v.IsEmpty() ? std::string() : core::Trim(v.AsString());
}

// Checks one typed PARA code and returns the message to show, or an empty text when it is
// accepted. A blank code is accepted, so clearing a cell is not refused here. A CFOP passes two
// checks in turn, first the group rule and then the register of natures; the other codes only have
// to be registered. A field name other than the first three is treated as PIS/COFINS.
std::string ValidaCodigoPara(const std::string& campo, const LinhaImportacao& l, const ContextoPesquisa& c,
                             bool anterior) {
    // The parameter is bound by the type of the value: ICMS and IPI situations as text, PIS/COFINS
    // as a number. So "01" and "1" are different ICMS codes, while for PIS/COFINS both become 1.
    // Passing the wrong type would silently choose the other binding.
    auto existe = [](const std::vector<std::string>& texto, auto valor) {
        auto q = NovaQuery(texto);
        if constexpr (std::is_same_v<decltype(valor), std::int64_t>)
            q->ParamByName("SITUACAO")->SetAsInteger(valor);
        else
            q->ParamByName("SITUACAO")->SetAsString(valor);
        q->Open();
        return !q->IsEmpty();
    };
    const std::string v = core::Trim(campo == "CfopPara"   ? l.cfopPara
                                     : campo == "IcmsPara" ? l.icmsPara
                                     : campo == "IpiPara"  ? l.ipiPara
                                                           : l.cofinsPara);
    if (v.empty()) return {};
    if (campo == "CfopPara") {
        const std::string grupo = anterior ? ValidaCfopParaAnterior(l)
                                           : ValidaCfopPara(c.especie, l, c.ufEmitente, c.ufDestinatario,
                                                            c.excecaoInterestadual);
        if (!grupo.empty()) return grupo;
        // A copy is changed so that the caller's context keeps its own document kind and CFOP.
        ContextoPesquisa n = c;
        // The older window's list takes the supplier's CFOP rule for a CT-e too.
        if (anterior) n.especie = Especie::NFe;
        // The digit has to come from the supplier's CFOP of the row under check, whichever row the
        // context was built for.
        n.cfopDe = l.cfopDe;
        const auto [digito, natureza] = NaturezasPermitidas(n);
        auto q = NovaQuery(LinhasImportacao_sql::Q_NaturezaPermitida);
        q->ParamByName("CFOP")->SetAsInteger(CodigoDoTexto(v));
        q->ParamByName("DIGITO")->SetAsInteger(digito);
        q->ParamByName("TIPO_NATUREZA")->SetAsString(natureza);
        q->Open();
        return q->Fields(0)->AsInteger() > 0 ? std::string() : "CFOP Inválido, ou não cadastrado!";
    }
    if (campo == "IcmsPara") return existe(LinhasImportacao_sql::Q_SituacaoIcms, v) ? std::string() : "ICMS inválido.";
    if (campo == "IpiPara") return existe(LinhasImportacao_sql::Q_SituacaoIpi, v) ? std::string() : "IPI inválido.";
    return existe(LinhasImportacao_sql::Q_SituacaoPisCofins, CodigoDoTexto(v)) ? std::string() : "PIS/Cofins inválido.";
}

// Joins the loaded row with the codes now in the grid's current row. RecNo counts from 1, so the
// third grid row reads `g.linhas[2]`; a position outside the loaded rows starts from an empty row
// instead. Rates, warehouse and quantities are not taken from the grid here, so a caller that
// needs their typed values must copy them itself, as IncluiDistribuicaoDoItem does.
LinhaImportacao LinhaDaGrade(const GradeImportacao& g, db::DataSet& t) {
    const int i = t.RecNo() - 1;
    LinhaImportacao l = i >= 0 && static_cast<std::size_t>(i) < g.linhas.size() ? g.linhas[static_cast<std::size_t>(i)]
                                                                                 : LinhaImportacao();
    l.produtoPara = core::Trim(t.FieldByName("ProdutoPara")->AsString());
    l.cfopDe = t.FieldByName("CfopDe")->AsString();
    l.cfopPara = t.FieldByName("CfopPara")->AsString();
    l.icmsPara = t.FieldByName("IcmsPara")->AsString();
    l.ipiPara = t.FieldByName("IpiPara")->AsString();
    l.cofinsPara = t.FieldByName("CofinsPara")->AsString();
    return l;
}

// The account is an integer column and the cost object a text one, so DistribuicaoDaGrade converts
// them in opposite directions: the account to text, the object to a number. ProdutoPara ties each
// row to its item in the grid's filter.
void DefineDistribuicao(db::MemoryTable& d) {
    using db::FieldType;
    d.AddFieldDef("CodigoContaContabil", FieldType::Integer);
    d.AddFieldDef("ContaContabil", FieldType::String, 100);
    d.AddFieldDef("CodigoObjetoCusto", FieldType::String, 7);
    d.AddFieldDef("ObjetoCusto", FieldType::String, 19);
    d.AddFieldDef("Valor", FieldType::Currency);
    d.AddFieldDef("ProdutoPara", FieldType::String);
    d.AddFieldDef("CodigoAlmoxarifado", FieldType::Integer);
    d.AddFieldDef("id_item", FieldType::Integer);
    d.Open();
    d.FieldByName("Valor")->SetDisplayFormat(",0.00");
}

// The row takes the item's id, material and warehouse, as the filter shows only rows whose
// material matches the current item. It starts with value 0 and no account, a combination
// ConfereValorDistribuicao accepts, so it can be posted before the clerk fills it in.
void InsereDistribuicaoManual(db::DataSet& d, const LinhaImportacao& item) {
    d.Append();
    d.FieldByName("Valor")->SetAsCurrency(core::Currency());
    d.FieldByName("id_item")->SetAsInteger(item.idItem);
    PoeTexto(d, "ProdutoPara", item.produtoPara);
    d.FieldByName("CodigoAlmoxarifado")->SetAsInteger(item.codigoAlmoxarifado);
    d.Post();
}

// Looks the typed account up within the company, so an account that exists only in another company
// is refused. It raises before the description is written, which lets the caller reject the code
// with the row otherwise unchanged.
void ContaDaDistribuicao(db::DataSet& d, std::int64_t empresa) {
    db::Field* f = d.FieldByName("CodigoContaContabil");
    if (f->IsNull()) return;
    auto q = NovaQuery(JanelaImportacao_sql::Q_ContaContabil);
    q->ParamByName("CONTA")->SetAsInteger(f->AsInteger());
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->Open();
    if (q->IsEmpty()) throw EDocumentoFornecedor("Conta Contábil não existe!");
    PoeTexto(d, "ContaContabil", q->Fields(0)->AsString());
}

void ObjetoDaDistribuicao(db::DataSet& d) {
    const std::string codigo = core::Trim(d.FieldByName("CodigoObjetoCusto")->AsString());
    if (codigo.empty()) return;
    auto q = NovaQuery(JanelaImportacao_sql::Q_ObjetoCusto);
    q->ParamByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(CodigoDoTexto(codigo));
    q->Open();
    if (q->IsEmpty()) throw EDocumentoFornecedor("Objeto de Custo não existe!");
    PoeTexto(d, "ObjetoCusto", q->Fields(0)->AsString());
}

// A value is demanded only once the row has an account. Null and 0 both count as no value: account
// 120 with 0,00 gives the message, while the same 0,00 with a null or zero account passes. A
// negative value is not refused here.
std::string ConfereValorDistribuicao(db::DataSet& d) {
    const bool semValor = d.FieldByName("Valor")->IsNull() || d.FieldByName("Valor")->AsCurrency() == core::Currency();
    const bool comConta = !d.FieldByName("CodigoContaContabil")->IsNull() && d.FieldByName("CodigoContaContabil")->AsInteger() > 0;
    return semValor && comConta ? "É necessário informar o Valor! " : std::string();
}

// Reads the cost rows of all items at once. The filter normally narrows the table to the current
// item, so it is switched off for the walk and put back afterwards; with it on, the save would
// receive the costs of a single material.
std::vector<DistribuicaoCusto> DistribuicaoDaGrade(db::DataSet& d) {
    if (d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert) d.Post();
    const bool filtrada = d.Filtered();
    d.SetFiltered(false);
    std::vector<DistribuicaoCusto> r;
    for (d.First(); !d.Eof(); d.Next()) {
        DistribuicaoCusto x;
        x.idItem = d.FieldByName("id_item")->AsInteger();
        x.produtoPara = core::Trim(d.FieldByName("ProdutoPara")->AsString());
        x.codigoAlmoxarifado = d.FieldByName("CodigoAlmoxarifado")->IsNull() ? 0 : d.FieldByName("CodigoAlmoxarifado")->AsInteger();
        // A missing account becomes an empty text and a missing cost object stays unset, so
        // neither turns into a code 0.
        if (!d.FieldByName("CodigoContaContabil")->IsNull())
            x.codigoContaContabil = std::to_string(d.FieldByName("CodigoContaContabil")->AsInteger());
        const std::string objeto = core::Trim(d.FieldByName("CodigoObjetoCusto")->AsString());
        if (!objeto.empty()) x.codigoObjetoCusto = CodigoDoTexto(objeto);
        if (!d.FieldByName("Valor")->IsNull()) x.valor = d.FieldByName("Valor")->AsCurrency();
        r.push_back(std::move(x));
    }
    d.SetFiltered(filtrada);
    return r;
}

// Gives a search button to each column whose field is in the list; columns this window does not
// have are passed over. The callbacks are asked at every click, so they follow the window's
// present state instead of the one at binding time. `itens` is held by reference and must live as
// long as the grid's handlers.
void LigaPesquisasGrade(ui::DBGrid& grade, db::DataSet& itens, std::function<ContextoPesquisa()> contexto,
                        std::function<bool()> automatico, std::function<bool()> nfe,
                        std::function<void(int tipo)> escolhido) {
    struct Botao {
        const char* campo;
        int tipo;
    };
    for (const Botao b : {Botao{"ProdutoPara", 0}, {"CfopPara", 1}, {"IcmsPara", 2}, {"IpiPara", 3}, {"CofinsPara", 4},
                          {"CodigoAlmoxarifado", 5}, {"UnidadeMaterial", 7}, {"NotaRemessa", 10}})
        for (int i = 0; i < grade.ColumnCount(); ++i) {
            ui::GridColumn* c = grade.Columns(i);
            if (c->FieldName() != b.campo) continue;
            c->SetEditor(ui::ColumnEditor::Button);
            c->OnButtonClick = [&itens, b, contexto, automatico, escolhido](ui::GridColumn*) {
                if (itens.IsEmpty()) return;
                // The codes of the entry-tax rules are not chosen by hand.
                if (b.tipo >= 1 && b.tipo <= 4 && automatico()) core::Abort();
                const std::string v = PesquisaPorTipo(b.tipo, contexto());
                if (v.empty()) return;
                // The row goes into edit only after something was chosen, so a cancelled search
                // leaves it untouched.
                if (itens.State() != db::DataSetState::Edit && itens.State() != db::DataSetState::Insert) itens.Edit();
                itens.FieldByName(b.campo)->SetAsString(v);
                // The callback runs before the row is posted, so whatever it writes is stored by
                // the same Post. After a material or a warehouse the row stays in edit, and
                // posting is left to a later step.
                if (escolhido) escolhido(b.tipo);
                // A warehouse is left in edit, as the clerk goes on in the row.
                if (b.tipo != 0 && b.tipo != 5) itens.Post();
            };
        }
    // F3 runs the same handler as the button, so both ways obey the same rules. It is ignored for
    // a document that is not an NF-e, under automatic taxes and on a column without a search.
    grade.OnEditKeyDown = [automatico, nfe](ui::Component*, ui::GridColumn* c, ui::Word& key, ui::ShiftState) {
        if (key != ui::VK_F3 || !nfe() || automatico() || !c->OnButtonClick) return;
        c->OnButtonClick(c);
    };
}

// Writes what AplicaMaterial found into the current row and neither starts the edit nor posts it:
// the caller must already have the row in edit. Without a factor the converted quantity is left as
// it was. The purchase quantity is written only where the table also has the factor column.
void EscreveMaterialNaLinha(db::DataSet& itens, const LinhaImportacao& l) {
    itens.FieldByName("DescricaoProdutoPara")->SetAsString(l.descricaoProdutoPara);
    itens.FieldByName("UnidadeMaterial")->SetAsString(l.unidadeMaterial);
    if (l.fatorConversao) itens.FieldByName("QuantidadeConvertida")->SetAsFloat(l.quantidadeConvertida);
    // The columns only some windows have: the stock unit, and the factor with the purchase
    // quantity its rule sets.
    if (db::Field* estoque = itens.FindField("UnidadeEstoque")) estoque->SetAsString(l.unidadeEstoque);
    if (db::Field* fator = itens.FindField("FatorConversao"); fator && l.fatorConversao) {
        fator->SetAsFloat(*l.fatorConversao);
        if (db::Field* compra = itens.FindField("QuantidadeCompra")) compra->SetAsFloat(l.quantidadeCompra);
    }
    itens.FieldByName("AplicacaoDireta")->SetAsInteger(l.aplicacaoDireta);
    itens.FieldByName("CodigoAlmoxarifado")->SetAsInteger(l.codigoAlmoxarifado);
}

bool ItemDeAplicacaoDireta(db::DataSet& itens) {
    return !itens.IsEmpty() && !itens.FieldByName("AplicacaoDireta")->IsNull() &&
           itens.FieldByName("AplicacaoDireta")->AsInteger() == 1;
}

// Installs the test but does not switch filtering on. It reads the current item each time a row is
// tested, so the rows shown follow the item only when the filter is applied again after the item
// changes. The codes are compared as numbers, so differences in how they are written do not hide a
// row.
void FiltraDistribuicaoDoItem(db::DataSet& distribuicao, db::DataSet& itens) {
    distribuicao.OnFilterRecord = [&itens](db::DataSet* d, bool& aceita) {
        const std::string item = itens.IsEmpty() ? std::string() : itens.FieldByName("ProdutoPara")->AsString();
        aceita = NumeroInteiro(core::Trim(d->FieldByName("ProdutoPara")->AsString())) == NumeroInteiro(core::Trim(item));
    };
}

void IncluiDistribuicaoDoItem(db::DataSet& distribuicao, db::DataSet& itens, const GradeImportacao& g) {
    if (itens.IsEmpty()) return;
    LinhaImportacao l = LinhaDaGrade(g, itens);
    // LinhaDaGrade brings the loaded warehouse; the one now in the grid replaces it, so the cost
    // row is charged to the warehouse the clerk sees.
    if (!itens.FieldByName("CodigoAlmoxarifado")->IsNull()) l.codigoAlmoxarifado = itens.FieldByName("CodigoAlmoxarifado")->AsInteger();
    InsereDistribuicaoManual(distribuicao, l);
}

// Only the exact text "NFE" selects an NF-e; anything else is read as a CT-e. The two identifiers
// are set after the document was read, so they keep their old values when reading raises. A CT-e
// gives its issuer's CNPJ alone, while an NF-e gives whatever Documento() yields.
DocumentoFornecedor LeDocumentoJanela(const std::string& xml, const std::string& especie, std::string& cnpjEmitente,
                                      std::string& cnpjDestinatario) {
    const Especie e = especie == "NFE" ? Especie::NFe : Especie::CTe;
    DocumentoFornecedor d = LeDocumentoFornecedor(xml, e);
    cnpjDestinatario = d.destinatario.Documento();
    cnpjEmitente = e == Especie::NFe ? d.emitente.Documento() : d.emitente.cnpj;
    return d;
}

// Automatic taxes need the feature switched on, an entry date where one is demanded, and an entry
// day not before the start day. Both dates lose their time of day before the comparison: a start
// of 45000.75 and an entry at 45000.25 both become 45000, so the first day counts in full. A null
// start counts as day 0.
bool DecideImpostoAutomatico(const ui::DateEdit& entrada, bool exigeData) {
    if (!UtilizaImpostoEntradaAutomatico()) return false;
    if (exigeData && entrada.IsEmpty()) return false;
    const Variant inicio = InicioImpostoEntradaAutomatico();
    const double dia = inicio.IsNull() ? 0 : static_cast<double>(static_cast<std::int64_t>(inicio.AsFloat()));
    return static_cast<double>(static_cast<std::int64_t>(entrada.Date())) >= dia;
}

// Expects day, month and year at fixed positions: characters 0 and 1, 3 and 4, and from 6 on, with
// the separators not looked at. Another length, or a day the month does not have, such as 31
// February, gives no date instead of an error.
std::optional<core::TDateTime> DataDocumento(const std::string& d) {
    core::TDateTime r = 0;
    if (d.size() == 10 && core::TryEncodeDate(std::stoi(d.substr(6)), std::stoi(d.substr(3, 2)), std::stoi(d.substr(0, 2)), r))
        return r;
    return std::nullopt;
}

// Fills the part of the save's data that comes from the heading, the issuer, the titles and the
// item grid. The cost distribution, orders, callbacks and generation flags keep their defaults and
// are the caller's to set. Units, ST formats and remittance keys are not read here either:
// UnidadesDaGrade, FormatosDaGrade and NotasRemessaDaGrade add them to `linhas` afterwards, while
// the row order is still the grid's.
DadosImportacao DadosDaJanela(const CabecalhoJanela& c, const EmitenteImportacao& emitente,
                              const TitulosImportacao& titulos, const GradeImportacao& grade, db::MemoryTable& tabela) {
    DadosImportacao d;
    d.xml = c.xml;
    d.chaveAberta = c.chave;
    // The test is for the exact spelling "CTe", unlike LeDocumentoJanela, which tests for "NFE";
    // any other text here means an NF-e.
    d.especie = c.tipoDocumento == "CTe" ? Especie::CTe : Especie::NFe;
    d.emitente = emitente;
    d.empresa = c.empresa;
    d.ufEmpresa = c.ufEmpresa;
    // An empty date box stays unset, so the save can tell a missing date from a real one.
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

bool PesquisaCategoriaEntrada(ui::Edit& campo) {
    std::string texto;
    for (const std::string& l : U_Nota_Entrada_DE_PARA_Produtos_sql::PesquisaCategoria) texto += l + "\n";
    const Variant v = PesquisaGlobal5().Open(texto, 1, 2, 3, pgWordSearch);
    if (v.IsNull() || v.IsEmpty() || core::Trim(v.AsString()).empty()) return false;
    campo.SetText(core::Trim(v.AsString()));
    return true;
}

// Turns a typed or quoted reference into the order's own spelling, or into an empty text when no
// such order exists. The first four characters are the year, the fifth is skipped whatever it is,
// and the rest is the number: "2024/0015" looks up 2024 and 15 and returns "2024/15". Rebuilding
// the text from the record makes different spellings of one order equal.
std::string NumeroOrdemCompra(const std::string& referencia) {
    // Year and number as typed amounts: what is not a number reads as 0 and finds no order.
    auto numero = [](const std::string& t) -> std::int64_t {
        const std::string n = core::Trim(t);
        if (n.empty() || n.size() > 10 || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return 0;
        return std::stoll(n);
    };
    const std::int64_t ano = numero(referencia.substr(0, 4));
    const std::int64_t ordem = referencia.size() > 5 ? numero(referencia.substr(5)) : 0;
    if (ano == 0 || ordem == 0) return {};
    auto q = NovaQuery(JanelaImportacao_sql::Q_OrdemCompraMemo);
    q->ParamByName("ANO_ORDEM_COMPRA")->SetAsInteger(ano);
    q->ParamByName("NUMERO_ORDEM_COMPRA")->SetAsInteger(ordem);
    q->Open();
    if (q->IsEmpty()) return {};
    return std::to_string(q->FieldByName("ANO_ORDEM_COMPRA")->AsInteger()) + "/" +
           std::to_string(q->FieldByName("NUMERO_ORDEM_COMPRA")->AsInteger());
}

// The set removes repeated orders and sorts the lines as text, so "2024/10" comes before "2024/9".
// Memo lines are kept as typed, apart from outer blanks, even if they name no order; references
// from the document enter only when NumeroOrdemCompra finds them.
std::vector<std::string> ConsolidaOrdensCompra(const std::vector<std::string>& memo,
                                               const std::vector<std::string>& referencias) {
    std::set<std::string> linhas;
    for (const std::string& l : memo)
        if (!core::Trim(l).empty()) linhas.insert(core::Trim(l));
    for (const std::string& r : referencias)
        if (std::string n = NumeroOrdemCompra(r); !n.empty()) linhas.insert(n);
    return {linhas.begin(), linhas.end()};
}

// Unlike PesquisaPorTipo, this sets up the dialog's query, parameters, result column and width
// itself, because it needs a second column of the chosen row. When the shared dialog is used,
// these settings stay on it after the search. A cancelled search returns an empty reference and
// empty terms.
OrdemPesquisada PesquisaOrdemCompra(const std::string& cnpjEmitente, std::optional<core::TDateTime> entrada,
                                    std::int64_t empresa) {
    std::unique_ptr<TF_PesquisaGlobal> proprio;
    TF_PesquisaGlobal* p = F_PesquisaGlobal;
    if (!p) {
        proprio.reset(ui::detail::FinishCreate(new TF_PesquisaGlobal(nullptr)));
        p = proprio.get();
    }
    p->Query->Close();
    p->Query->SQL().Clear();
    for (const std::string& l : OrdensCompraNota_sql::PesquisaOrdens) p->Query->SQL().Add(l);
    p->Query->ParamByName("fornecedor")->SetAsString(cnpjEmitente);
    // The entry date goes into the parameter named `data_emissao`. Without a date the parameter is
    // explicitly cleared, so it is bound as null and does not keep the value of an earlier search.
    if (entrada) p->Query->ParamByName("data_emissao")->SetAsDateTime(*entrada);
    else p->Query->ParamByName("data_emissao")->Clear();
    p->Query->ParamByName("codigo_empresa")->SetAsInteger(empresa);
    // The first column is the order as the memo names it.
    p->ResultField = 1;
    p->WordSearch = false;
    p->SetWidth(750);
    const Variant v = p->Open();
    if (v.IsNull() || v.IsEmpty()) return {};
    // The statement's last column holds the order's terms.
    const Variant prazo = p->GetResults(static_cast<int>(p->Query->FieldCount()));
    return {core::Trim(v.AsString()), prazo.IsNull() || prazo.IsEmpty() ? std::string() : prazo.AsString()};
}

std::vector<std::string> LinhasMemo(ui::Memo& memo) {
    std::vector<std::string> r;
    ui::Strings& linhas = memo.Lines();
    for (int i = 0; i < linhas.Count(); ++i) r.push_back(linhas[i]);
    return r;
}

// The kind is NF-e even when the window holds a CT-e, so the search applies the supplier's CFOP
// rule just as ValidaCodigoPara does for this window. With no item rows the material and CFOP stay
// empty, and the search still runs.
ContextoPesquisa ContextoPesquisaAnterior(const AberturaImportacao& a, std::int64_t categoria,
                                          const std::string& ufEmitente, db::DataSet& itens) {
    ContextoPesquisa c;
    c.empresa = a.CodigoEmpresa;
    c.categoria = categoria;
    c.especie = Especie::NFe;
    c.ufEmitente = ufEmitente;
    c.ufDestinatario = a.UfEmpresa;
    if (!itens.IsEmpty()) {
        c.produtoPara = core::Trim(itens.FieldByName("ProdutoPara")->AsString());
        c.cfopDe = itens.FieldByName("CfopDe")->AsString();
    }
    return c;
}

// Ties the check to the four code fields. The message is shown first and Abort then stops the
// assignment without a second message, so the refused code does not enter the row. `itens` and `g`
// are held by reference, so the handlers must be removed with DesligaGradesAnterior before either
// goes away.
void LigaCodigosParaAnterior(db::DataSet& itens, const GradeImportacao& g, std::function<bool()> ativo,
                             std::function<ContextoPesquisa()> contexto,
                             std::function<void(const std::string& campo, const std::string& erro)> recusa) {
    for (const char* campo : {"CfopPara", "IcmsPara", "IpiPara", "CofinsPara"})
        itens.FieldByName(campo)->OnValidate = [&itens, &g, ativo, contexto, recusa, campo](db::Field*) {
            if (!ativo()) return;
            const std::string erro = ValidaCodigoPara(campo, LinhaDaGrade(g, itens), contexto(), true);
            if (erro.empty()) return;
            recusa(campo, erro);
            core::Abort();
        };
}

// Fetches the material's data as soon as its code changes. `empresa` is captured by reference, so
// a company chosen later is used and the variable must outlive the handler. The orders are asked
// for at each change for the same reason.
void LigaMaterialAnterior(db::DataSet& itens, const GradeImportacao& g, const std::int64_t& empresa,
                          std::function<bool()> ativo, bool& mostrando,
                          std::function<void(const std::string&)> recusa,
                          std::function<std::vector<std::string>()> ordens) {
    itens.FieldByName("ProdutoPara")->OnChange = [&itens, &g, &empresa, ativo, &mostrando, recusa, ordens](db::Field*) {
        if (!ativo()) return;
        LinhaImportacao l = LinhaDaGrade(g, itens);
        if (l.produtoPara.empty()) return;
        // Clearing the material below fires this same handler again. The guard marks `mostrando`
        // while the handler writes, which lets an `ativo` that reads the flag refuse the nested
        // call.
        const Escrevendo escrevendo(mostrando);
        try {
            AplicaMaterial(l, empresa, ordens ? ordens() : std::vector<std::string>());
        } catch (const EDocumentoFornecedor& e) {
            // A refusal empties the code and its description instead of aborting, so the clerk
            // stays in the row and can type another material.
            recusa(e.what());
            itens.FieldByName("ProdutoPara")->Clear();
            itens.FieldByName("DescricaoProdutoPara")->Clear();
            return;
        }
        EscreveMaterialNaLinha(itens, l);
    };
}

// The chosen code is written through the field and not only shown, so the validation attached by
// LigaFornecedorTitulos also runs for a searched supplier and fills in its name. The row is left
// in edit.
void LigaPesquisaFornecedorTitulo(db::DataSet& titulos, ui::GridColumn& botao) {
    botao.OnButtonClick = [&titulos](ui::GridColumn*) {
        const std::string v = PesquisaPorTipo(6, {});
        if (v.empty()) return;
        if (titulos.State() != db::DataSetState::Edit && titulos.State() != db::DataSetState::Insert) titulos.Edit();
        titulos.FieldByName("Fornecedor")->SetAsInteger(std::stoll(v));
    };
}

// FornecedorDoTitulo reports an unknown supplier by raising; here that becomes the window's own
// message followed by a silent abort, so the code is refused without a second error box.
void LigaFornecedorTitulos(db::DataSet& titulos, ui::GridColumn& botao, std::function<void(const std::string&)> recusa) {
    titulos.FieldByName("Fornecedor")->OnValidate = [&titulos, recusa](db::Field*) {
        try {
            FornecedorDoTitulo(titulos);
        } catch (const EDocumentoFornecedor& e) {
            recusa(e.what());
            core::Abort();
        }
    };
    LigaPesquisaFornecedorTitulo(titulos, botao);
}

// Removes the handlers that hold references to the tables, the loaded rows and the window's
// variables, so it must run before those are destroyed or when the grids are filled with the
// checks off for good. The search buttons stay attached.
void DesligaGradesAnterior(db::DataSet& itens, db::DataSet& titulos) {
    for (const char* campo : {"CfopPara", "IcmsPara", "IpiPara", "CofinsPara", "ProdutoPara"}) {
        itens.FieldByName(campo)->OnValidate = nullptr;
        itens.FieldByName(campo)->OnChange = nullptr;
    }
    titulos.FieldByName("Fornecedor")->OnValidate = nullptr;
}

void ExcluiTituloCte(db::DataSet& titulos, const std::string& tipoDocumento) {
    if (tipoDocumento != "CTe" || titulos.IsEmpty()) return;
    titulos.Delete();
}

// Applies every row's material again, for instance after the orders changed, and keeps the grid
// and `g.linhas` in step as it goes. A row without material is skipped, or refused like an unknown
// one when `semMaterial` is set. One refusal does not stop the walk, and the clerk's row is
// selected again at the end.
void RevalidaMateriais(db::DataSet& itens, GradeImportacao& g, std::int64_t empresa,
                       const std::vector<std::string>& ordens, bool semMaterial,
                       const std::function<void(const std::string&)>& recusa,
                       const std::function<void(const LinhaImportacao&)>& direta) {
    if (itens.IsEmpty()) return;
    const int atual = itens.RecNo();
    for (itens.First(); !itens.Eof(); itens.Next()) {
        LinhaImportacao l = LinhaDaGrade(g, itens);
        if (l.produtoPara.empty() && !semMaterial) continue;
        const std::size_t i = static_cast<std::size_t>(itens.RecNo() - 1);
        try {
            // Raised inside the try so that a missing material takes the same path as one
            // AplicaMaterial refuses: message, cleared cells and the next row.
            if (l.produtoPara.empty()) throw EDocumentoFornecedor("Material não existe ou está bloqueado!");
            AplicaMaterial(l, empresa, ordens);
        } catch (const EDocumentoFornecedor& e) {
            recusa(e.what());
            if (itens.State() != db::DataSetState::Edit) itens.Edit();
            itens.FieldByName("ProdutoPara")->Clear();
            itens.FieldByName("DescricaoProdutoPara")->Clear();
            itens.Post();
            // The loaded row is cleared together with the grid. If only the cell were emptied,
            // later readers that start from the loaded row would still find the old description.
            if (i < g.linhas.size()) {
                g.linhas[i].produtoPara.clear();
                g.linhas[i].descricaoProdutoPara.clear();
            }
            continue;
        }
        if (itens.State() != db::DataSetState::Edit) itens.Edit();
        EscreveMaterialNaLinha(itens, l);
        itens.Post();
        // LinhasDaGrade applies a material again only where the grid differs from the loaded row,
        // and does it without the orders. Storing the row here makes the two equal, so what the
        // orders gave is kept at the save.
        if (i < g.linhas.size()) g.linhas[i] = l;
        // Called after the row is posted and stored, and only for an accepted material, so the
        // callback can create cost rows from complete data.
        if (l.aplicacaoDireta == 1 && direta) direta(l);
    }
    itens.SetRecNo(atual);
}

// Creates the cost rows the linked orders imply for one item, but only if its material has none
// yet, so rows the clerk already entered or corrected are not doubled or replaced. The filter goes
// off first, because with it on, rows of a material other than the current one would be missed by
// that search.
void DistribuiCustoMaterialOrdem(db::DataSet& distribuicao, const LinhaImportacao& item,
                                 const std::vector<std::string>& ordens, bool impostos) {
    const bool filtrada = distribuicao.Filtered();
    distribuicao.SetFiltered(false);
    bool tem = false;
    for (distribuicao.First(); !distribuicao.Eof() && !tem; distribuicao.Next())
        tem = NumeroInteiro(core::Trim(distribuicao.FieldByName("ProdutoPara")->AsString())) == NumeroInteiro(item.produtoPara);
    if (!tem) {
        // The rows come with their descriptions: the checks of a typed code stay out of it.
        db::Field* conta = distribuicao.FieldByName("CodigoContaContabil");
        db::Field* objeto = distribuicao.FieldByName("CodigoObjetoCusto");
        // The two change handlers and the posting check are taken off while the rows are written,
        // and they must come back on both ways out, or the grid would stop checking typed codes.
        // The catch restores them together with the filter and passes the error on.
        auto mudaConta = std::exchange(conta->OnChange, nullptr);
        auto mudaObjeto = std::exchange(objeto->OnChange, nullptr);
        auto antesPost = std::exchange(distribuicao.BeforePost, nullptr);
        auto descricao = [](const std::vector<std::string>& texto, const char* param, std::int64_t codigo) {
            auto q = NovaQuery(texto);
            q->ParamByName(param)->SetAsInteger(codigo);
            q->Open();
            return q->IsEmpty() ? std::string() : q->Fields(0)->AsString();
        };
        try {
            for (const DistribuicaoCusto& d : DistribuicaoDasOrdens(item, ordens, OrdemCompraDireta(ordens), impostos)) {
                distribuicao.Append();
                distribuicao.FieldByName("id_item")->SetAsInteger(item.idItem);
                PoeTexto(distribuicao, "ProdutoPara", item.produtoPara);
                distribuicao.FieldByName("CodigoAlmoxarifado")->SetAsInteger(item.codigoAlmoxarifado);
                if (!d.codigoContaContabil.empty()) {
                    const std::int64_t c = NumeroInteiro(d.codigoContaContabil);
                    conta->SetAsInteger(c);
                    PoeTexto(distribuicao, "ContaContabil",
                             descricao(JanelaImportacao_sql::Q_DescricaoEmpenho, "CODIGO_EMPENHO", c));
                }
                // A cost object of 0 is treated as none: the code and its description stay empty,
                // so DistribuicaoDaGrade reads the row back without an object.
                if (d.codigoObjetoCusto && *d.codigoObjetoCusto > 0) {
                    PoeTexto(distribuicao, "CodigoObjetoCusto", std::to_string(*d.codigoObjetoCusto));
                    PoeTexto(
                        distribuicao, "ObjetoCusto",
                        descricao(JanelaImportacao_sql::Q_ObjetoCusto, "CODIGO_OBJETO_CUSTO", *d.codigoObjetoCusto));
                }
                distribuicao.FieldByName("Valor")->SetAsCurrency(d.valor);
                distribuicao.Post();
            }
        } catch (...) {
            conta->OnChange = std::move(mudaConta);
            objeto->OnChange = std::move(mudaObjeto);
            distribuicao.BeforePost = std::move(antesPost);
            distribuicao.SetFiltered(filtrada);
            throw;
        }
        conta->OnChange = std::move(mudaConta);
        objeto->OnChange = std::move(mudaObjeto);
        distribuicao.BeforePost = std::move(antesPost);
    }
    distribuicao.SetFiltered(filtrada);
}

// Only the account and cost object columns get a button. The account of the current row goes into
// the context, because the search of cost objects is limited by it; a row without one searches
// with account 0. The row is left in edit after a choice, as the clerk still has a value to enter.
void LigaPesquisasDistribuicao(ui::GridTableView& grade, db::DataSet& distribuicao,
                               std::function<ContextoPesquisa()> contexto) {
    for (int i = 0; i < grade.ColumnCount(); ++i) {
        ui::GridColumn* c = grade.Columns(i);
        const std::string campo = c->FieldName();
        if (campo != "CodigoContaContabil" && campo != "CodigoObjetoCusto") continue;
        const int tipo = campo == "CodigoContaContabil" ? 8 : 9;
        c->SetEditor(ui::ColumnEditor::Button);
        c->OnButtonClick = [&distribuicao, tipo, campo, contexto](ui::GridColumn*) {
            if (distribuicao.IsEmpty()) return;
            ContextoPesquisa p = contexto();
            const db::Field* conta = distribuicao.FieldByName("CodigoContaContabil");
            p.conta = conta->IsNull() ? 0 : conta->AsInteger();
            const std::string v = PesquisaPorTipo(tipo, p);
            if (v.empty()) return;
            if (distribuicao.State() != db::DataSetState::Edit && distribuicao.State() != db::DataSetState::Insert)
                distribuicao.Edit();
            distribuicao.FieldByName(campo)->SetAsString(v);
        };
    }
}

namespace {

// The taxation type of a situation (0 when it is not registered).
std::int64_t TipoTributacao(const std::vector<std::string>& texto, const db::Value& situacao) {
    // A situation that is not registered and one with a null type both give 0, so neither is ever
    // taken for taxed by the callers, which test for 1. The parameter follows the type of the
    // value: a number for PIS/COFINS, text for the others.
    auto q = NovaQuery(texto);
    if (situacao.IsInteger())
        q->ParamByName("SITUACAO")->SetAsInteger(situacao.Integer());
    else
        q->ParamByName("SITUACAO")->SetAsString(situacao.Text());
    q->Open();
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsInteger();
}

void EditaLinha(db::DataSet& itens) {
    if (itens.State() != db::DataSetState::Edit && itens.State() != db::DataSetState::Insert) itens.Edit();
}

// One rate column after its PARA situation was written (`situacao` the field, `texto` the
// statement of its taxation type).
void AjustaAliquota(db::DataSet& itens, ui::GridColumn& aliquota, bool nfe, const char* situacao, const char* campo,
                    const std::vector<std::string>& texto) {
    // For an NF-e the rate is locked and its value left alone, before any query is made.
    if (nfe) {
        aliquota.SetReadOnly(true);
        return;
    }
    const std::string st = core::Trim(itens.FieldByName(situacao)->AsString());
    // Only type 1 lets the clerk type a rate. Any other type, an unregistered situation included,
    // sets the rate to 0 before the column is locked, so no rate remains that the clerk could not
    // remove. The row is put in edit for this and not posted here.
    const bool tributada = TipoTributacao(texto, db::Value(st)) == 1;
    if (!tributada) {
        EditaLinha(itens);
        itens.FieldByName(campo)->SetAsCurrency(core::Currency());
    }
    aliquota.SetReadOnly(!tributada);
}

}  // namespace

void AjustaAliquotaIcms(db::DataSet& itens, ui::GridColumn& aliquota, bool nfe) {
    AjustaAliquota(itens, aliquota, nfe, "IcmsPara", "AliquotaIcms", LinhasImportacao_sql::Q_SituacaoIcms);
}

void AjustaAliquotaIpi(db::DataSet& itens, ui::GridColumn& aliquota, bool nfe) {
    AjustaAliquota(itens, aliquota, nfe, "IpiPara", "AliquotaIPI", LinhasImportacao_sql::Q_SituacaoIpi);
}

// One situation, CofinsPara, governs both rates, so they are zeroed and locked together.
void AjustaAliquotasPisCofins(db::DataSet& itens, ui::GridColumn& pis, ui::GridColumn& cofins, bool nfe,
                              bool permiteAlterar) {
    bool editaveis = false;
    if (!nfe) {
        const std::int64_t st = NumeroInteiro(core::Trim(itens.FieldByName("CofinsPara")->AsString()));
        editaveis = TipoTributacao(LinhasImportacao_sql::Q_SituacaoPisCofins, db::Value(st)) == 1;
        if (!editaveis) {
            EditaLinha(itens);
            itens.FieldByName("AliquotaPis")->SetAsCurrency(core::Currency());
            itens.FieldByName("AliquotaCofins")->SetAsCurrency(core::Currency());
        }
    }
    // This comes after the zeroing on purpose of order: an untaxed situation still resets both
    // rates to 0, and the permission only leaves the columns open for typing new ones. It also
    // opens them for an NF-e, whose rates were not touched.
    if (permiteAlterar) editaveis = true;
    pis.SetReadOnly(!editaveis);
    cofins.SetReadOnly(!editaveis);
}

void FocoColunasImposto(ui::DBGrid& grade, bool automatico) {
    // The DE/PARA tax columns, in the order they are switched.
    static constexpr const char* kColunas[] = {"CfopPara",   "IcmsPara",    "AliquotaIcms",   "IpiPara",
                                               "AliquotaIPI", "CofinsPara", "AliquotaPis",    "AliquotaCofins",
                                               "CfopDe",     "IcmsDe",      "IpiDe",          "CofinsDe"};
    const std::vector<ui::GridColumn*> visiveis = grade.VisibleColumns();
    auto indice = [&visiveis](std::string_view campo) {
        // A hidden column gives -1, and the loop over the tax columns then skips it, since only
        // visible columns have a position the focus can go to.
        for (std::size_t i = 0; i < visiveis.size(); ++i)
            if (visiveis[i]->FieldName() == campo) return static_cast<int>(i);
        return -1;
    };
    auto imposto = [](std::string_view campo) {
        for (const char* c : kColunas)
            if (campo == c) return true;
        return false;
    };
    if (!automatico) {
        // Each takes the focus in turn: the last one keeps it.
        for (const char* c : kColunas)
            if (const int i = indice(c); i >= 0) grade.SetSelectedIndex(i);
        return;
    }
    // The rules fill these columns: the focus moves on to the next column that is not one of them.
    const ui::GridColumn* atual = grade.FocusedColumn();
    if (!atual || !imposto(atual->FieldName())) return;
    const int n = static_cast<int>(visiveis.size());
    // Looks to the right and wraps round at the end: with five visible columns and the focus on
    // position 3, it tries 4, 0, 1 and 2. It stops short of the starting column, so when every
    // visible column is a tax column the focus stays where it is.
    for (int passo = 1; passo < n; ++passo) {
        const int i = (grade.SelectedIndex() + passo) % n;
        if (!imposto(visiveis[static_cast<std::size_t>(i)]->FieldName())) {
            grade.SetSelectedIndex(i);
            return;
        }
    }
}

void MostraRegrasDaLinha(const GradeImportacao& g, db::DataSet& itens) {
    if (itens.IsEmpty()) return;
    const LinhaImportacao l = LinhaDaGrade(g, itens);
    // A dialog of its own: the item form keeps the shared one.
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_RegrasImposto> regras(
        ui::detail::FinishCreate(new TF_Nota_Entrada_Detalhe_Item_RegrasImposto(nullptr)));
    regras->ChamaTela(l.idParametroICMS, l.idParametroIPI, l.idParametroPISCOFINS);
}

// Lays the units, quantities and factor shown in the grid over the rows, matched by position, so
// it must run after LinhasDaGrade and before the rows are reordered or grouped. Columns that only
// some windows have are looked up first; where one is missing, the row keeps its value.
void UnidadesDaGrade(std::vector<LinhaImportacao>& linhas, db::DataSet& tabela) {
    const db::Field* fator = tabela.FindField("FatorConversao");
    tabela.First();
    for (std::size_t i = 0; i < linhas.size() && !tabela.Eof(); ++i, tabela.Next()) {
        LinhaImportacao& l = linhas[i];
        l.unidadeMedida = tabela.FieldByName("UnidadeMedida")->AsString();
        l.unidadeMaterial = tabela.FieldByName("UnidadeMaterial")->AsString();
        const db::Field* convertida = tabela.FieldByName("QuantidadeConvertida");
        l.quantidadeConvertida = convertida->IsNull() ? 0 : convertida->AsFloat();
        if (const db::Field* compra = tabela.FindField("QuantidadeCompra"); compra && !compra->IsNull())
            l.quantidadeCompra = compra->AsFloat();
        // The grouping mark is a text column: "True" in any letter case means grouped, and a null
        // or any other text means not.
        if (const db::Field* agrupar = tabela.FindField("AgruparMaterial"))
            l.agruparMaterial = core::SameText(core::Trim(agrupar->AsString()), "True");
        // Without a factor column the row keeps the factor it came with. With one, a null cell
        // removes the factor, so that an emptied cell is not overruled by the loaded value.
        if (!fator) continue;
        if (fator->IsNull()) l.fatorConversao.reset();
        else l.fatorConversao = fator->AsFloat();
    }
}

// Copies the ST treatment chosen in each row. A null cell resets the choice instead of keeping the
// loaded one, and a table without the column leaves the rows unchanged. The cursor ends on the
// first row, not on the one that was current.
void FormatosDaGrade(std::vector<LinhaImportacao>& linhas, db::DataSet& itens) {
    const db::Field* formato = itens.FindField("FORMATO_ICMS_ST_RETIDO");
    if (!formato) return;
    itens.First();
    for (std::size_t i = 0; i < linhas.size() && !itens.Eof(); ++i, itens.Next()) {
        if (formato->IsNull()) linhas[i].formatoIcmsStRetido.reset();
        else linhas[i].formatoIcmsStRetido = static_cast<int>(formato->AsInteger());
    }
    itens.First();
}

// Finds the key of the outgoing note from the number the clerk typed, the supplier and the row's
// material. As the material is part of the search, a changed material calls for a new check. The
// key is written into the current row, which the caller must have in edit; an empty result means
// the note is accepted or was left blank.
std::string ValidaNotaRemessa(db::DataSet& itens, std::int64_t fornecedor) {
    db::Field* chave = itens.FieldByName("SequencialNotaSaida");
    db::Field* nota = itens.FieldByName("NotaRemessa");
    if (nota->IsNull()) {
        // The key goes whenever the number is blank or not found, so a row cannot keep the key of
        // a note it no longer names.
        chave->Clear();
        return {};
    }
    // The item window's statement: the same notes qualify there.
    auto q = NovaQuery(RemessaItem_sql::Q_NotaRemessa);
    for (auto [nome, valor] : {std::pair{"codigo_fornecedor", fornecedor},
                               {"nota_saida", nota->AsInteger()},
                               {"codigo_material", CodigoDoTexto(core::Trim(itens.FieldByName("ProdutoPara")->AsString()))}}) {
        // The type is set before the value, so the statement receives integers whatever type it
        // would otherwise give its parameters.
        q->ParamByName(nome)->SetDataType(db::FieldType::Integer);
        q->ParamByName(nome)->SetAsInteger(valor);
    }
    q->Open();
    if (q->IsEmpty() || q->Fields(0)->IsNull()) {
        chave->Clear();
        return "Nota Remessa inválido ou não localizada.";
    }
    chave->SetAsInteger(q->Fields(0)->AsInteger());
    return {};
}

// Brings the keys ValidaNotaRemessa wrote into the rows to be saved, by position. A row without a
// key gets 0, which replaces any key it had; where the table has no such column, the rows are left
// as they are.
void NotasRemessaDaGrade(std::vector<LinhaImportacao>& linhas, db::DataSet& itens) {
    db::Field* chave = itens.FindField("SequencialNotaSaida");
    if (!chave) return;
    itens.First();
    for (std::size_t i = 0; i < linhas.size() && !itens.Eof(); ++i, itens.Next())
        linhas[i].sequencialNotaSaida = chave->IsNull() ? 0 : chave->AsInteger();
    itens.First();
}

}  // namespace xmlimport
