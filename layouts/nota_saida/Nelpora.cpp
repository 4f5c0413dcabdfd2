// Nelpora's outgoing invoice on the firm's pre-printed forms (66 lines at 12 cpi): all
// notes in one job with a form feed between them, product lines only, the remark area
// starting by the number of item lines, the remarks wrapped at 61, the firm's slaughter
// statement and the receipt stub. The northern member prints in the default pitch one row
// higher, draws no print dialog but the set-up, and lists the due dates of a collected
// order.
#include "layouts/nota_saida/Nelpora.h"

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/nota_saida/Comum.h"
#include "layouts/nota_saida/Nelpora.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

namespace layouts::nelpora {
namespace {

// Two remark blocks wrap at this width: the body remarks in the default pitch from column 11 and
// the foot remarks in comp17 from column 2. Changing it moves the line breaks of both.
const int kLargura = 61;  // the remarks' lines

// Where each member prints a field; row 0: not on that form.
struct TMapa {
    // Beyond choosing positions, this flag makes TForm::Em drop the requested font, keeps numbers
    // past six digits whole, changes the statement's wording and turns on the due-date line.
    bool norte;
    TPos xx, numero, natureza, codigoNatureza, cliente, documento, emissao, endereco, bairro, cep, saida, hora, cidade,
        fone, uf, inscricao, selo;
    // Limits the description alone. Where codigoNaNatureza is set, the operation code and a hyphen
    // are put in front after the cut, so the printed text is longer than this width.
    int larguraNatureza;
    bool codigoNaNatureza;
    // product line
    int primeiraLinha;
    const char* mascaraCodigo;
    // These are columns, not rows: the row comes from primeiraLinha and grows by one per item.
    // Only larguraUnidade is a width, the one at which the unit code is cut.
    int situacao, unidade, larguraUnidade, quantidade, peso;
    int codigo = 1, descricao = 7, unitario = 72, total = 83, aliquota = 94;  // both members
    // remark area's first row by item lines: up to 9, 11 or 12, 13 or more
    int inicioAte9, inicio11, inicio13;
    TPos observacoes;
    // Rows of the two lines of amounts. Their columns are literals in Totais and shared by both
    // members, so moving a column there moves it on both forms.
    int totais1, totais2;
    // Rows and columns are mixed here: transporte, endereco2 and volumes are rows, while tipoFrete
    // is a column on the transporte row and cidade2 and uf2 are columns on the endereco2 row.
    int transporte, tipoFrete, endereco2, cidade2, uf2, volumes;
    bool mascaraTransportadora;  // a carrier's 14-digit CNPJ masked, its town cut to 18
    // Both rows are inclusive. 53 to 56 gives Nelpora four remark lines, and 52 to 55 gives the
    // northern member four as well, each block ending just above its declaracao row.
    int primeiraObservacao, ultimaObservacao;
    int declaracao;
    TPos rg, numeroCanhoto, nomeCanhoto, valorCanhoto;
};

// The same map feeds the load-time check and the printing, so a position changed here changes in
// both. Designated initializers must keep the order in which TMapa declares its members.
const TMapa kNelpora{.norte = false, .xx = {3, 60}, .numero = {3, 86}, .natureza = {8, 2},
                     .codigoNatureza = {8, 30}, .cliente = {11, 2}, .documento = {11, 62}, .emissao = {11, 85},
                     .endereco = {13, 2}, .bairro = {13, 53}, .cep = {13, 73}, .saida = {13, 85},
                     .hora = {14, 86}, .cidade = {15, 2}, .fone = {15, 38}, .uf = {15, 57}, .inscricao = {15, 62},
                     .selo = {16, 10}, .larguraNatureza = 25, .codigoNaNatureza = true, .primeiraLinha = 19,
                     .mascaraCodigo = "####", .situacao = 51, .unidade = 55, .larguraUnidade = 2,
                     .quantidade = 57, .peso = 65, .inicioAte9 = 35, .inicio11 = 36, .inicio13 = 37,
                     .observacoes = {39, 40}, .totais1 = 41, .totais2 = 43, .transporte = 46, .tipoFrete = 56,
                     .endereco2 = 48, .cidade2 = 48, .uf2 = 71, .volumes = 50, .mascaraTransportadora = true,
                     .primeiraObservacao = 53, .ultimaObservacao = 56, .declaracao = 57, .rg = {62, 54},
                     .numeroCanhoto = {62, 86}, .nomeCanhoto = {64, 20}, .valorCanhoto = {64, 75}};
// Mostly one row above the other map, but not uniformly: items start at 23 instead of 19, the hour
// stays on row 14, and several columns differ by one. A change to one form can't simply be copied
// across.
const TMapa kNorte{.norte = true, .xx = {2, 60}, .numero = {2, 86}, .natureza = {7, 2}, .codigoNatureza = {7, 30},
                   .cliente = {10, 2}, .documento = {10, 62}, .emissao = {10, 86}, .endereco = {12, 2},
                   .bairro = {12, 52}, .cep = {12, 73}, .saida = {12, 86}, .hora = {14, 86}, .cidade = {14, 2},
                   .fone = {14, 37}, .uf = {14, 56}, .inscricao = {14, 62}, .selo = {15, 10},
                   .larguraNatureza = 28, .codigoNaNatureza = false, .primeiraLinha = 23,
                   .mascaraCodigo = "#####", .situacao = 50, .unidade = 54, .larguraUnidade = 3, .quantidade = 56,
                   .peso = 64, .inicioAte9 = 34, .inicio11 = 35, .inicio13 = 36, .observacoes = {38, 40},
                   .totais1 = 40, .totais2 = 42, .transporte = 45, .tipoFrete = 55, .endereco2 = 47,
                   .cidade2 = 48, .uf2 = 70, .volumes = 49, .mascaraTransportadora = false,
                   .primeiraObservacao = 52, .ultimaObservacao = 55, .declaracao = 56, .rg = {61, 54},
                   .numeroCanhoto = {61, 86}, .nomeCanhoto = {63, 20}, .valorCanhoto = {63, 75}};

// The fields the map places from the note query, checked when the layout loads.
std::vector<TCampo> CamposNelpora(const TMapa& m) {
    std::vector<TCampo> c;
    // A null dado marks a field with no column in the note query, such as the number, which the
    // run assigns, or the hour, which comes from the server clock. Fields given no width are
    // registered with a width of 1.
    auto junta = [&](const char* nome, const char* dado, const TPos& pos, int largura = 1) {
        if (pos.linha) c.push_back({nome, dado, pos.linha, pos.coluna, largura});
    };
    junta("numero", nullptr, m.numero, 6);
    junta("natureza", "DESCRICAO_NATUREZA_OPERACAO", m.natureza);
    junta("codigoNatureza", "CODIGO_NATUREZA_OPERACAO", m.codigoNatureza);
    junta("cliente", "RAZAO_SOCIAL_CLIENTE", m.cliente);
    // Eighteen is the length of a punctuated CNPJ: 14 digits plus two dots, a slash and a hyphen,
    // as DocumentoNelpora builds it.
    junta("documento", "CGC_CLIENTE", m.documento, 18);
    junta("emissao", "DATA_EMISSAO", m.emissao, 10);
    junta("endereco", "ENDERECO_CLIENTE", m.endereco);
    junta("bairro", "BAIRRO_CLIENTE", m.bairro);
    junta("cep", "CEP_CLIENTE", m.cep);
    junta("saida", "DATA_SAIDA", m.saida, 10);
    junta("hora", nullptr, m.hora, 5);
    junta("cidade", "CIDADE_CLIENTE", m.cidade);
    junta("fone", "FONE_CLIENTE", m.fone);
    junta("uf", "UF_CLIENTE", m.uf, 2);
    junta("inscricao", "INSCRICAO_ESTADUAL_CLIENTE", m.inscricao);
    junta("selo", "SELO_FISCAL", m.selo);
    junta("numeroCanhoto", nullptr, m.numeroCanhoto, 6);
    junta("nomeCanhoto", "NOME_CLIENTE", m.nomeCanhoto);
    junta("valorCanhoto", "VALOR_TOTAL", m.valorCanhoto);
    return c;
}

// The product line's fields on the first item row, checked against its item query.
std::vector<TCampo> CamposProdutoNelpora(const TMapa& m) {
    // Only the first item row is described, since later items reuse the same columns. The widths
    // restate the cuts and paddings in ProdutoNelpora and must change with them. On Nelpora's form
    // the quantity fills columns 57 to 63, the weight 65 to 70, the unit price 72 to 79, the total
    // 83 to 92 and the rate 94 to 95, inside the 96 columns.
    const int l = m.primeiraLinha;
    return {{.nome = "codigo", .dado = "CODIGO_PRODUTO", .linha = l, .coluna = m.codigo, .largura = 5},
            {.nome = "descricao", .dado = "DESCRICAO", .linha = l, .coluna = m.descricao, .largura = 40},
            {.nome = "situacao", .dado = "CODIGO_SITUACAO_TRIBUTARIA", .linha = l, .coluna = m.situacao, .largura = 3},
            {.nome = "unidade",
             .dado = "CODIGO_UNIDADE_MEDIDA",
             .linha = l,
             .coluna = m.unidade,
             .largura = m.larguraUnidade},
            {.nome = "quantidade", .dado = "QUANTIDADE", .linha = l, .coluna = m.quantidade, .largura = 7},
            {.nome = "peso", .dado = "PESO_LIQUIDO", .linha = l, .coluna = m.peso, .largura = 6},
            {.nome = "unitario", .dado = "VALOR_UNITARIO", .linha = l, .coluna = m.unitario, .largura = 8},
            {.nome = "total", .dado = "TOTAL_ITEM", .linha = l, .coluna = m.total, .largura = 10},
            {.nome = "aliquota", .dado = "ALIQUOTA_ICMS", .linha = l, .coluna = m.aliquota, .largura = 2}};
}

// Nelpora prints its fields in the map's font, the northern member in the default pitch.
struct TForm {
    // Both members are references, so the job and the map must outlive the form. Imprime builds
    // one form and uses it for the whole run.
    print::TRDprint& job;
    const TMapa& m;
    // Callers always pass a font, but it counts only on Nelpora's form. Code that needs a given
    // pitch on both forms calls the job directly, as the foot remarks do with comp17.
    void Em(TPos p, const std::string& texto, print::TTipoFonte fonte) const {
        if (p.linha == 0) return;
        if (m.norte) job.Imp(p.linha, p.coluna, texto);
        else job.ImpF(p.linha, p.coluna, texto, fonte);
    }
    void Em(int linha, int coluna, const std::string& texto, print::TTipoFonte fonte) const {
        Em(TPos{linha, coluna}, texto, fonte);
    }
};

// The number as printed: nelpora its last six digits past 999999, the northern member
// the whole number in "000000".
std::string NumeroImpressoNelpora(std::int64_t numero, bool norte) {
    // Number 1234567 has seven digits, so Nelpora prints "234567" and the northern member
    // "1234567". Up to six digits both go through NumeroFormulario. Only the printed text is
    // shortened; the number that is recorded stays whole.
    const std::string t = std::to_string(numero);
    if (!norte && t.size() > 6) return t.substr(t.size() - 6);
    return NumeroFormulario(numero);
}

// Expects the stored document as bare digits, because the punctuation is inserted by position,
// counting from 1. For "J", 12345678000195 becomes 12.345.678/0001-95; for any other kind of
// person, 12345678909 becomes 123.456.789-09.
std::string DocumentoNelpora(const TLinha& nota) {
    const std::string c = nota.Texto("CGC_CLIENTE");
    auto d = [&](int de, int n) { return core::Copy(c, de, n); };
    if (nota.Texto("TIPO_PESSOA") == "J") return d(1, 2) + "." + d(3, 3) + "." + d(6, 3) + "/" + d(9, 4) + "-" + d(13, 2);
    return d(1, 3) + "." + d(4, 3) + "." + d(7, 3) + "-" + d(10, 2);
}

// The formatting is left to the database, which gets the registration with the kind of person and
// the state. No row back leaves the field blank instead of printing the raw value.
std::string Inscricao(const TLinha& nota) {
    const std::vector<TLinha> l =
        Consulta(Nelpora_sql::FormataInscricao, {{"inscricao", db::Value(nota.Texto("INSCRICAO_ESTADUAL_CLIENTE"))},
                                                 {"tipo_pessoa", db::Value(nota.Texto("TIPO_PESSOA"))},
                                                 {"uf", db::Value(nota.Texto("UF_CLIENTE"))}});
    return l.empty() ? "" : l.front().Texto("INSCRICAO_ESTADUAL_CLIENTE");
}

void CabecalhoNelpora(const TForm& f, const TLinha& nota, std::int64_t numero, const TLinha& parametros) {
    const TMapa& m = f.m;
    f.Em(m.xx, "XX", print::normal);
    const std::string impresso = NumeroImpressoNelpora(numero, m.norte);
    // A shortened number goes out through Imp, in the default pitch, while one of up to six digits
    // keeps the normal font. The test repeats the one in NumeroImpressoNelpora, so the two must
    // change together.
    if (!m.norte && std::to_string(numero).size() > 6) f.job.Imp(m.numero.linha, m.numero.coluna, impresso);
    else f.Em(m.numero, impresso, print::normal);
    const std::string descricao = Corta(nota.Texto("DESCRICAO_NATUREZA_OPERACAO"), m.larguraNatureza);
    f.Em(m.natureza, m.codigoNaNatureza ? nota.Texto("CODIGO_NATUREZA_OPERACAO") + "-" + descricao : descricao, print::normal);
    f.Em(m.codigoNatureza, nota.Texto("CODIGO_NATUREZA_OPERACAO"), print::normal);
    // The customer's name alone in the header; the stub names it with its code.
    f.Em(m.cliente, nota.Texto("RAZAO_SOCIAL_CLIENTE"), print::normal);
    f.Em(m.documento, DocumentoNelpora(nota), print::normal);
    f.Em(m.emissao, nota.Texto("DATA_EMISSAO"), print::normal);
    f.Em(m.endereco, nota.Texto("ENDERECO_CLIENTE"), print::normal);
    f.Em(m.bairro, nota.Texto("BAIRRO_CLIENTE"), print::normal);
    f.Em(m.cep, nota.Texto("CEP_CLIENTE"), print::normal);
    f.Em(m.saida, nota.Texto("DATA_SAIDA"), print::normal);
    // The time is the server's at the moment this header is printed, not a value of the note.
    // Copying five characters turns "14:35:20" into "14:35". It bypasses Em, so it uses the
    // default pitch on both forms and has no row 0 check.
    f.job.Imp(m.hora.linha, m.hora.coluna, core::Copy(core::FormatDateTime("hh:nn:ss", DataHoraServidor()), 1, 5));
    f.Em(m.cidade, nota.Texto("CIDADE_CLIENTE"), print::normal);
    f.Em(m.fone, nota.Texto("FONE_CLIENTE"), print::normal);
    f.Em(m.uf, nota.Texto("UF_CLIENTE"), print::normal);
    f.Em(m.inscricao, Inscricao(nota), print::normal);
    // The fiscal seal line depends on the parameter row of the session's company, not on whether
    // the note has a seal number.
    if (parametros.Numero("UTILIZA_SELO_FISCAL") == 1)
        f.Em(m.selo, "ESTA NF ACOMPANHA SELO FISCAL N. " + nota.Texto("SELO_FISCAL"), print::normal);
}

void ProdutoNelpora(const TForm& f, int linha, const TLinha& i) {
    const TMapa& m = f.m;
    auto em = [&](int coluna, const std::string& texto) { f.Em(linha, coluna, texto, print::comp12); };
    const std::string c = i.Texto("CODIGO_PRODUTO");
    // The code is masked first and then padded to five, so a four-character code under Nelpora's
    // "####" still ends in the same column as a five-character one.
    em(m.codigo, PreencheEsquerdaKit(CodigoProduto(m.mascaraCodigo, c), 5));
    em(m.descricao, Corta(i.Texto("DESCRICAO"), 40));
    em(m.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    em(m.unidade, Corta(i.Texto("CODIGO_UNIDADE_MEDIDA"), m.larguraUnidade));
    // Amounts are padded on the left to their field width, so their last digits line up from row
    // to row. PreencheEsquerdaKit must come after the mask, since the masked text's length varies.
    em(m.quantidade, PreencheEsquerdaKit(Mascara("00#.###", i.Numero("QUANTIDADE")), 7));
    em(m.peso, PreencheEsquerdaKit(Mascara("#####.00", i.Numero("PESO_LIQUIDO")), 6));
    em(m.unitario, PreencheEsquerdaKit(Mascara("###,##0.00", i.Numero("VALOR_UNITARIO")), 8));
    em(m.total, PreencheEsquerdaKit(Mascara(kMoeda, i.Numero("TOTAL_ITEM")), 10));
    em(m.aliquota, Mascara("#0", i.Numero("ALIQUOTA_ICMS")));
}

// The remark area's first row by the item lines; ten lines leave it where the items ended.
int InicioObservacoes(const TMapa& m, int itens, int linha) {
    if (itens <= 9) return m.inicioAte9;
    if (itens == 10) return linha;
    if (itens <= 12) return m.inicio11;
    return m.inicio13;
}

std::string Transportadora(const TMapa& m, const std::string& cgc) {
    // Anything that isn't exactly 14 characters, such as an 11-digit CPF or an empty field, is
    // printed as stored. The northern map never masks.
    if (!m.mascaraTransportadora || core::Length(cgc) != 14) return cgc;
    auto d = [&](int de, int n) { return core::Copy(cgc, de, n); };
    return d(1, 2) + "." + d(3, 3) + "." + d(6, 3) + "/" + d(9, 4) + "-" + d(13, 2);
}

void Totais(const TForm& f, const TLinha& nota, const TLinha& parametros, const std::vector<TLinha>& itens) {
    const TMapa& m = f.m;
    const std::int64_t chave = nota.Chave("SEQUENCIAL_NOTA_SAIDA");
    auto dinheiro = [&](const char* coluna) { return Mascara(kMoeda, nota.Numero(coluna)); };
    auto em = [&](int linha, int coluna, const std::string& texto) { f.Em(linha, coluna, texto, print::normal); };
    // Unlike OBSERVACOES_CORPO, this text is sent in one piece, neither joined nor wrapped, and in
    // the default pitch on both forms.
    if (!nota.Nulo("OBSERVACOES")) f.job.Imp(m.observacoes.linha, m.observacoes.coluna, nota.Texto("OBSERVACOES"));
    em(m.totais1, 8, dinheiro("BASE_ICMS"));
    em(m.totais1, 24, dinheiro("IMPOSTO_ICMS"));
    em(m.totais1, 50, "0,00");
    em(m.totais1, 70, "0,00");
    em(m.totais1, 82, dinheiro("TOTAL_PRODUTOS"));
    // The last item speaks for the whole note: its freight type goes into the freight lookup here,
    // and its quantity decides the "DIVERSOS" text below. The order of the item query therefore
    // affects the result, and a note without items passes an empty type.
    const std::string tipo = itens.empty() ? "" : itens.back().Texto("TIPO_FRETE");
    const auto frete = Frete(chave, tipo);
    const bool tipoUm = frete && frete->Texto("TIPO_FRETE") == "1";
    // Freight shows as "0,00" only when the parameter is 0 and the freight row found isn't of type
    // "1". With the parameter at 0 and type "1", or with any other parameter value, the note's
    // FRETE is printed.
    em(m.totais2, 8, parametros.Numero("IMPRIME_FRETE_NOTA") == 0 && !tipoUm ? "0,00" : dinheiro("FRETE"));
    em(m.totais2, 24, "0,00");
    em(m.totais2, 50, dinheiro("DESPESAS_ACESSORIAS"));
    em(m.totais2, 70, dinheiro("VALOR_TOTAL_IPI"));
    em(m.totais2, 82, dinheiro("VALOR_TOTAL"));
    em(m.transporte, 2, nota.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    em(m.transporte, m.tipoFrete, nota.Texto("TIPO_FRETE"));
    em(m.transporte, 59, nota.Texto("PLACA_VEICULO"));
    em(m.transporte, 75, Transportadora(m, nota.Texto("CGC_TRANSPORTADORA")));
    em(m.endereco2, 2, nota.Texto("ENDERECO_TRANSPORTADORA"));
    const std::string cidade = nota.Texto("CIDADE_TRANSPORTADORA");
    em(m.endereco2, m.cidade2, m.mascaraTransportadora ? Corta(cidade, 18) : cidade);
    em(m.endereco2, m.uf2, nota.Texto("UF_TRANSPORTADORA"));
    em(m.endereco2, 75, nota.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    em(m.volumes, 10, nota.Texto("QUANTIDADE_VOLUMES"));
    // Tests the quantity of the last item, not the number of items: one item with quantity 5
    // prints "DIVERSOS", while several items ending in one with quantity 1 print the note's own
    // ESPECIE_VOLUMES.
    const bool diversos = !itens.empty() && itens.back().Numero("QUANTIDADE") > 1;
    em(m.volumes, 20, diversos ? "DIVERSOS" : nota.Texto("ESPECIE_VOLUMES"));
    em(m.volumes, 67, Mascara("###.000", nota.Numero("PESO_BRUTO")));
    // The net weight comes from its own query for the note, not from adding up the item lines; no
    // row prints as a masked zero. The gross weight is the note's stored value.
    const std::vector<TLinha> peso = Consulta(Nelpora_sql::Q_PesoNota, {{"sequencial_nota_saida", db::Value(chave)}});
    em(m.volumes, 84, Mascara("###.000", peso.empty() ? 0 : peso.front().Numero("PESO_LIQUIDO")));
}

// The firm's two lines, or none.
std::vector<std::string> Declaracao(const TLinha& nota, const TAjustes& a, bool norte) {
    // The company here is the note's own, while the parameters in NotaNelpora follow the session's
    // company. Company 1 gets a statement only for order categories below 210 (209 yes, 210 no),
    // company 2 for every category, and other companies none.
    const std::int64_t empresa = nota.Chave("CODIGO_EMPRESA");
    auto segunda = [](const TFirma& f) { return f.cidade + "/" + f.uf + " - CNPJ " + f.cnpj; };
    if (empresa == 1 && nota.Numero("CATEGORIA_PEDIDO_NOTA") < 210)
        return {norte ? "GADO ABATIDO NO FRIGORIFICO NELPORA LTDA " : "GADO ABATIDO NO FRIGOIFICO NELPORA LTDA ",
                segunda(a.primeira)};
    if (empresa == 2) return {"GADO ABATIDO NO FRIGORIFICO FENDRIX LTDA ", segunda(a.segunda)};
    return {};
}

void NotaNelpora(const TForm& f, const TLinha& nota, std::int64_t numero, const TRodada& rodada,
                 const TAjustes& ajustes) {
    const TMapa& m = f.m;
    print::TRDprint& j = f.job;
    const std::int64_t chave = nota.Chave("SEQUENCIAL_NOTA_SAIDA");
    // Read again for each note. If the company has no parameter row, an empty TLinha takes its
    // place, so the header and the totals always receive an object.
    const std::vector<TLinha> pars =
        Consulta(Nelpora_sql::Q_Parametros_Nelpora, {{"codigo_empresa", db::Value(EmpresaAtual().AsInteger())}});
    const TLinha parametros = pars.empty() ? TLinha() : pars.front();
    CabecalhoNelpora(f, nota, numero, parametros);
    const std::vector<TLinha> itens =
        Consulta(Nelpora_sql::Q_Item_Nota_Nelpora, {{"sequencial_nota_saida", db::Value(chave)}});
    // This counter carries the row from the items to the remarks: after the loop it is one past
    // the last item, the value InicioObservacoes returns for ten items. It has to be taken before
    // the remark lines advance it.
    int linha = m.primeiraLinha;
    for (const TLinha& item : itens) ProdutoNelpora(f, linha++, item);
    linha = InicioObservacoes(m, static_cast<int>(itens.size()), linha);
    // The stored line breaks are joined away before wrapping, so the form's width alone decides
    // where lines end. A null column prints nothing.
    if (!nota.Nulo("OBSERVACOES_CORPO"))
        for (const std::string& l : QuebraTexto(JuntaLinhas(nota.Texto("OBSERVACOES_CORPO")), kLargura)) j.Imp(linha++, 11, l);
    Totais(f, nota, parametros, itens);
    // The foot remarks restart at a fixed row, whatever the length of the body remarks above.
    linha = m.primeiraObservacao;
    for (const std::string& o : Observacoes(chave, rodada.marchant))
        for (const std::string& l : QuebraTexto(JuntaLinhas(o), kLargura)) {
            // The break leaves only the inner loop. 'linha' stays past the limit, so each later
            // remark stops at its first line too, and nothing from this block reaches the
            // statement rows below.
            if (linha > m.ultimaObservacao) break;  // the area's last row: the rest is dropped
            j.ImpF(linha++, 2, l, print::comp17);
        }
    // Built before the due dates because their row depends on whether there is a statement.
    const std::vector<std::string> declaracao = Declaracao(nota, ajustes, m.norte);
    if (m.norte &&
        !Consulta(Nelpora_sql::Q_Cobranca, {{"sequencial_pedido", db::Value(nota.Chave("SEQUENCIAL_PEDIDO"))}})
             .empty()) {
        std::string vencimentos = "Venc. ";
        for (const TLinha& t : Parcelas(chave, numero)) vencimentos += t.Texto("DATA_VENCIMENTO") + "  ";
        // The northern statement takes rows 56 and 57. With one, the due dates go to row 55 so
        // they don't share row 57 with its second line; without one, row 57 is free and used.
        j.ImpF(declaracao.empty() ? 57 : 55, 1, vencimentos, print::comp17);
    }
    // The two lines take consecutive rows, 57 and 58 on Nelpora's form and 56 and 57 on the
    // northern one. An empty vector prints nothing.
    for (std::size_t i = 0; i < declaracao.size(); ++i)
        f.Em(m.declaracao + static_cast<int>(i), 1, declaracao[i], print::comp12);
    f.Em(m.rg, "RG:", print::comp12);
    f.Em(m.numeroCanhoto, NumeroImpressoNelpora(numero, m.norte), print::comp12);
    f.Em(m.nomeCanhoto, nota.Texto("NOME_CLIENTE"), print::comp12);
    f.Em(m.valorCanhoto, "R$ " + Mascara(kMoeda, nota.Numero("VALOR_TOTAL")), print::comp12);
}

// A firm's state and CNPJ from the company's own row where the settings leave them empty.
TFirma Firma(TFirma f, std::int64_t empresa) {
    // Values from the settings win: each of the two fields is replaced only if empty, and the
    // query is skipped when both are filled. The city is never looked up. If the company has no
    // row, the firm comes back as it was given.
    if (!f.uf.empty() && !f.cnpj.empty()) return f;
    const std::vector<TLinha> l = Consulta(Nelpora_sql::Q_Firma, {{"codigo_empresa", db::Value(empresa)}});
    if (l.empty()) return f;
    if (f.uf.empty()) f.uf = l.front().Texto("UF");
    if (f.cnpj.empty()) f.cnpj = DocumentoCliente("J", l.front().Texto("CGC"));
    return f;
}

}  // namespace

void Carrega(const std::vector<std::string>& colunas, bool norte) {
    const std::string nome = norte ? "ImprimeNotaSaidaNelporaNorte" : "ImprimeNotaSaidaNelpora";
    // These sizes describe the paper for the field check only. The job gets its own copy in the
    // geometria callback of Imprime, so the 66 lines and the 166 or 96 columns must be changed in
    // both places.
    const TGeometria forma{.linhas = 66,
                           .colunas = norte ? 166 : 96,
                           .lpp = print::TTamanhoQteLPP::Seis,
                           .fonte = print::TFonteTamanhoPadrao::S12cpp,
                           .gerenciador = false};
    const TMapa& m = norte ? kNorte : kNelpora;
    // The header check uses the columns the caller passes in, taken from the notes actually
    // loaded. The item check asks for its query's columns separately, with key 0 because only the
    // column names are wanted.
    VerificaCampos(nome, forma, CamposNelpora(m), colunas);
    VerificaCampos(
        nome, forma, CamposProdutoNelpora(m),
        ColunasDe(Nelpora_sql::Q_Item_Nota_Nelpora, {{"sequencial_nota_saida", db::Value(std::int64_t{0})}}));
}

std::int64_t Imprime(const TRodada& rodada, bool norte) {
    print::TRDprint& j = *rodada.job;
    // The callbacks below capture these locals by reference, which holds because ExecutaRodada is
    // called before this function returns. 'notas' and 'ajustes' are empty until documentos has
    // run, and the other callbacks index into 'notas'.
    std::vector<TLinha> notas;
    TAjustes ajustes;
    TRodadaImpressao r;
    r.jobs = TJobs::Unico;
    // Nelpora asks the print dialog (unconfirmed: nothing printed, nothing written); the
    // northern member the set-up, whose cancel ends the run before any note.
    if (!norte) r.dialogoImpressao = rodada.dialogo;
    r.setup = norte ? TSetup::Abertura : TSetup::Nenhum;
    r.geometria = [norte](print::TRDprint& job) {
        job.SetTamanhoQteLinhas(66);
        job.SetTamanhoQteColunas(norte ? 166 : 96);
        job.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S12cpp);
    };
    // Every note takes a number, also one printed before: a reprint is renumbered.
    r.numeracao.origem = rodada.controlaFormulario == 0 ? TNumeracao::Origem::Sequencia : TNumeracao::Origem::Digitado;
    r.numeracao.inicial = rodada.numeroInicial;
    r.numeracao.pulaZeros = !norte;
    const TForm f{j, norte ? kNorte : kNelpora};
    r.documentos = [&] {
        // The settings are completed once per run, with company 1 as the first firm and company 2
        // as the second, matching the tests in Declaracao.
        ajustes = {Firma(rodada.ajustes.primeira, 1), Firma(rodada.ajustes.segunda, 2)};
        notas = Notas();
        // The field check needs a note to read the columns from, so it is skipped when there are
        // none. With notes it runs here, before this callback reports how many there are to print.
        if (!notas.empty()) Carrega(notas.front().Colunas(), norte);
        return static_cast<int>(notas.size());
    };
    r.documento = [&](int i, bool) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        return TDocumento{nota.Chave("CODIGO_EMPRESA"), nota.Chave("NOTA_SAIDA"), true, true};
    };
    r.imprime = [&](int i, std::int64_t numero) {
        NotaNelpora(f, notas[static_cast<std::size_t>(i)], numero, rodada, ajustes);
    };
    // Recording uses the database handed in by the run and the same number that imprime received,
    // so the stored number matches the one on paper even where Nelpora prints only its last six
    // digits.
    r.grava = [&](db::Database& banco, int i, std::int64_t numero) {
        GravaNota(banco, GravacaoDaNota(notas[static_cast<std::size_t>(i)], numero, "1"));
    };
    TFimRodada fim;
    ExecutaRodada(j, r, fim);
    // Shown, not printed: the window keeps the number shown, a typed one does not move.
    return fim.numeroJanela;
}

}  // namespace layouts::nelpora

namespace {

void ImprimeJanelaNelpora(TF_Nota_Faturada*& janela, bool norte) {
    ui::PrintDialog PrintDialog1(janela);
    // The dialog is captured by reference and stays alive until Imprime returns. The job is the
    // window's own RDprint, borrowed through a pointer. The closing braces leave the last member
    // at its defaults, and Firma then fills in an empty state or CNPJ.
    layouts::nelpora::TRodada r{janela->controla_formulario, janela->numero_nota_inicial, &janela->RDprint,
                                [&] { return PrintDialog1.Execute(); }, layouts::LeJanela(*janela).marchant, {}};
    // The window's starting number is overwritten with what the run returns, so the next run from
    // the same window starts from that value.
    janela->numero_nota_inicial = layouts::nelpora::Imprime(r, norte);
}

}  // namespace

void ImprimeNotaSaidaNelpora(TF_Nota_Faturada*& F_Nota_Faturada) { ImprimeJanelaNelpora(F_Nota_Faturada, false); }

void ImprimeNotaSaidaNelporaNorte(TF_Nota_Faturada*& F_Nota_Faturada) { ImprimeJanelaNelpora(F_Nota_Faturada, true); }
