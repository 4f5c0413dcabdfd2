// The halvero standalone invoices (AvulsaHalvero.h): the frame's run with the goods and
// services areas (Areas.h) on halvero's form; statements in AvulsaHalvero.sql.
#include "layouts/nota_avulsa/AvulsaHalvero.h"

#include "layouts/kit/Campos.h"
#include "layouts/nota_avulsa/Areas.h"
#include "layouts/nota_avulsa/AvulsaHalvero.sql.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::avulsa::halvero {
namespace {

namespace sql = AvulsaHalvero_sql;

const char* const kMoeda = "###,###,##0.00";

// A field of the form: its place, the first characters it keeps (0: all) and its font
// (normal: the job's own pitch). A field without a column is the unit's to compose.
struct TCampoHalvero {
    TCampo campo;
    // Applied last, in Imprime, so it also shortens a composed or padded text.
    int corte = 0;
    print::TTipoFonte fonte = print::normal;
};

// The header, on every page of an invoice (the server's time on the further ones only).
const std::vector<TCampoHalvero> kCabecalho{
    {{"xx", nullptr, 6, 52, 2}},
    {{"numero", nullptr, 6, 70, 6}, 0, print::expandido},
    {{"natureza", "DESCRICAO_NATUREZA_OPERACAO", 11, 2}, 40, print::comp17},
    {{"codigoNatureza", "CODIGO_NATUREZA_OPERACAO", 11, 28}, 0, print::comp20},
    {{"cliente", "NOME_CLIENTE", 14, 2}, 94, print::comp17},
    {{"documento", "CGC_CLIENTE", 14, 53}},
    {{"emissao", "DATA_EMISSAO", 14, 73}},
    {{"endereco", "ENDERECO_CLIENTE", 16, 2}, 77, print::comp17},
    {{"bairro", "BAIRRO_CLIENTE", 16, 49}, 23, print::comp17},
    {{"cep", "CEP_CLIENTE", 16, 62}},
    {{"saida", "DATA_SAIDA", 16, 73}},
    {{"cidade", "CIDADE_CLIENTE", 18, 2}},
    {{"fone", "FONE_CLIENTE", 18, 38}, 0, print::comp17},
    {{"uf", "UF_CLIENTE", 18, 49}},
    {{"inscricao", "INSCRICAO_ESTADUAL_CLIENTE", 18, 53}},
};
// Printed outside the map because it depends on the page: the first page of an invoice leaves this
// place empty.
const TPos kHora{18, 74};

// The totals, carrier, volumes and stub of the last page (amounts right-aligned in 10).
const std::vector<TCampoHalvero> kRodape{
    {{"observacaoCorpo", nullptr, 36, 2}, 0, print::comp12},
    {{"baseIcms", "BASE_ICMS", 47, 3, 10, kMoeda, true}},
    {{"icms", "IMPOSTO_ICMS", 47, 20, 10, kMoeda, true}},
    {{"totalProdutos", nullptr, 47, 70, 10}},
    {{"frete", "FRETE", 49, 3, 10, kMoeda, true}},
    {{"despesas", "DESPESAS_ACESSORIAS", 49, 36, 10, kMoeda, true}},
    {{"ipi", "VALOR_TOTAL_IPI", 49, 50, 10, kMoeda, true}},
    {{"total", "VALOR_TOTAL", 49, 70, 10, kMoeda, true}},
    {{"razaoTransportadora", "RAZAO_SOCIAL_TRANSPORTADORA", 52, 2}},
    {{"tipoFrete", "TIPO_FRETE", 52, 50}},
    {{"placa", "PLACA_VEICULO", 52, 53}, 0, print::comp12},
    {{"cgcTransportadora", "CGC_TRANSPORTADORA", 52, 65}},
    {{"enderecoTransportadora", "ENDERECO_TRANSPORTADORA", 54, 2}},
    {{"cidadeTransportadora", "CIDADE_TRANSPORTADORA", 54, 44}},
    {{"ufTransportadora", "UF_TRANSPORTADORA", 54, 62}},
    {{"inscricaoTransportadora", "INSCRICAO_ESTADUAL_TRANSP", 54, 66}},
    {{"volumes", "QUANTIDADE_VOLUMES", 56, 6}},
    {{"especie", "ESPECIE_VOLUMES", 56, 19}},
    {{"marca", nullptr, 56, 33}},
    {{"pesoBruto", "PESO_BRUTO", 56, 56, 10, "###.00", true}},
    {{"pesoLiquido", "PESO_LIQUIDO", 56, 70, 10, "###.00", true}},
    {{"canhotoCliente", "NOME_CLIENTE", 69, 24}, 60, print::comp17},
    {{"canhotoValor", "VALOR_TOTAL", 69, 57, 10, "#0.00", true}},
    {{"canhotoNumero", nullptr, 69, 71, 6}, 0, print::expandido},
};
// The ISS boxes, on an invoice with services.
const TPos kValorIss{42, 70}, kTotalServicos{44, 70};
const TPos kFolha{65, 13};

// The instalments from row 21, three to a row: each one's due date and value columns.
const int kPrimeiraParcela = 21;
// TPos is used here for two columns: linha holds the due date's column and coluna the value's. The
// row is worked out in Parcelas.
const TPos kParcelas[3] = {{8, 19}, {34, 45}, {60, 71}};

// The product line's columns; a description's first 27 characters on it, then pieces of 32.
struct TMapaProduto {
    int primeiraLinha, codigo, descricao, natureza, classificacao, situacao, unidade, quantidade, unitario, total,
        icms;
};
const TMapaProduto kProduto{.primeiraLinha = 25,
                            .codigo = 2,
                            .descricao = 8,
                            .natureza = 31,
                            .classificacao = 36,
                            .situacao = 40,
                            .unidade = 44,
                            .quantidade = 46,
                            .unitario = 55,
                            .total = 65,
                            .icms = 76};
// Handed to the areas as the services' first row; it lies below the body remark (rows 36 and 37)
// and above the ISS boxes at 42 and 44.
const int kPrimeiraServico = 39;
const int kLinhaAdicionais = 59, kColunaAdicionais = 2;

// A page that goes on: its totals and carrier boxes (and the ISS boxes of an invoice with
// services) filled, so that nothing can be written in them afterwards.
struct TFila {
    // A run of n asterisks from the column on: {47, 50, 10} fills columns 50 to 59 of row 47,
    // where the last page may have an amount.
    int linha, coluna, n;
};
const std::vector<TFila> kAsteriscos{
    {47, 2, 10},  {47, 20, 10}, {47, 36, 10}, {47, 50, 10}, {47, 67, 10}, {49, 2, 10},  {49, 20, 10},
    {49, 36, 10}, {49, 50, 10}, {49, 67, 10}, {52, 2, 20},  {52, 53, 10}, {52, 63, 2},  {52, 67, 10},
    {54, 2, 20},  {54, 44, 20}, {54, 63, 2},  {54, 67, 10}, {56, 2, 2},   {56, 15, 10}, {56, 33, 10},
    {56, 44, 10}, {56, 57, 10}, {56, 71, 10}};
// Kept apart from the list above because an invoice without services does not have its ISS boxes
// filled.
const std::vector<TFila> kAsteriscosServicos{{42, 70, 6}, {44, 70, 6}};

void Imprime(print::TRDprint& j, const TCampoHalvero& c, const std::string& texto) {
    // Copy counts from 1 and gives a shorter text back whole, so corte is an upper limit and not a
    // width.
    const std::string t = c.corte ? core::Copy(texto, 1, c.corte) : texto;
    if (c.fonte == print::normal) j.Imp(c.campo.linha, c.campo.coluna, t);
    else j.ImpF(c.campo.linha, c.campo.coluna, t, c.fonte);
}

// The map's fields in its order: a field with a column as its mask and width say, the
// others as `compoe` answers (nothing where it answers none).
template <class Compoe>
void ImprimeMapa(print::TRDprint& j, const std::vector<TCampoHalvero>& mapa, const TLinha& nota, Compoe compoe) {
    for (const TCampoHalvero& c : mapa) {
        // The unit's answer is asked for first and wins even when the field has a column. That is
        // how codigoNatureza, documento and inscricao are formatted although their columns stay in
        // the map, where Campos picks them up for the layout's list.
        std::optional<std::string> texto = compoe(c.campo);
        // A composed field whose name gets no answer is skipped silently, so the names in the map
        // and in the compoe functions must agree.
        if (!texto && !c.campo.dado) continue;
        if (!texto) {
            texto = c.campo.formato ? Mascara(c.campo.formato, nota.Numero(c.campo.dado)) : nota.Texto(c.campo.dado);
            // Padding is applied to texts taken from a column; a composed amount has to pad
            // itself, as totalProdutos does to 10.
            if (c.campo.direita) texto = PreencheEsquerdaKit(*texto, c.campo.largura);
        }
        Imprime(j, c, *texto);
    }
}

std::vector<TCampo> Campos(const std::vector<TCampoHalvero>& mapa) {
    std::vector<TCampo> c;
    for (const TCampoHalvero& m : mapa) c.push_back(m.campo);
    return c;
}

// A carrier's document as stored when it is "." or empty, else masked.
std::string DocumentoTransportadora(const TLinha& nota) {
    std::string cgc = nota.Texto("CGC_TRANSPORTADORA");
    if (cgc.empty() || cgc == ".") return cgc;
    return FormataCNPJ(cgc);
}

// One invoice: its page, its own data and its body.
struct THalvero {
    // A reference to the page of the running Nota call, so this object must not outlive that call.
    TPaginaAvulsa& p;
    // The first row of DadosHalvero, or a default row when the query finds none.
    TLinha dados;
    // Set in Nota before the lines are printed, because Asteriscos may need it at the first page
    // break and Rodape needs it at the end.
    bool servicos = false;
};

// Used for the first page by Nota and for the further ones by the areas' callback. The form number
// is repeated on each of them, from the page's numero.
void Cabecalho(THalvero& h, bool continuacao) {
    print::TRDprint& j = h.p.job;
    const TLinha& n = h.p.nota;
    ImprimeMapa(j, kCabecalho, n, [&](const TCampo& c) -> std::optional<std::string> {
        const std::string nome = c.nome;
        if (nome == "xx") return "XX";
        if (nome == "numero") return NumeroFormulario(h.p.numero);
        if (nome == "codigoNatureza") return CodigoNatureza(n.Texto("CODIGO_NATUREZA_OPERACAO"));
        if (nome == "documento") return DocumentoCliente(n.Texto("TIPO_PESSOA"), n.Texto("CGC_CLIENTE"));
        if (nome == "inscricao") return InscricaoCliente(n);
        return std::nullopt;
    });
    // The server is asked at the moment a further page starts, so two continuation pages can carry
    // different times.
    if (continuacao) j.Imp(kHora.linha, kHora.coluna, core::FormatDateTime("hh:nn:ss", DataHoraServidor()));
}

// Closes a page that goes on, in place of Rodape, which runs once on the last page.
void Asteriscos(THalvero& h) {
    print::TRDprint& j = h.p.job;
    auto fila = [&](const TFila& f) { j.Imp(f.linha, f.coluna, ReplicaCaractere(U'*', f.n)); };
    if (h.servicos)
        for (const TFila& f : kAsteriscosServicos) fila(f);
    for (const TFila& f : kAsteriscos) fila(f);
    // The stub number is wanted on these pages too, so it is printed here at the place
    // canhotoNumero has in kRodape (69, 71). Move both together.
    j.ImpF(69, 71, NumeroFormulario(h.p.numero), print::expandido);
}

// A goods line's fields but its description.
void Produto(print::TRDprint& j, const TLinha& item, int l) {
    // The areas call this with the row they chose and print the description themselves from the
    // column and font in the rule; everything here goes out in comp12 to match it.
    const TMapaProduto& m = kProduto;
    auto imp = [&](int coluna, const std::string& texto) { j.ImpF(l, coluna, texto, print::comp12); };
    // A line without a product code keeps that column blank, and its other fields are printed all
    // the same.
    if (!item.Nulo("CODIGO_PRODUTO"))
        imp(m.codigo, PreencheEsquerdaKit(CodigoProduto("#####", item.Texto("CODIGO_PRODUTO")), 5));
    imp(m.natureza, Corta(item.Texto("CODIGO_NATUREZA_OPERACAO"), 25));
    imp(m.classificacao, Corta(item.Texto("CODIGO_CLASSIFICACAO"), 4));
    imp(m.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    imp(m.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
    imp(m.quantidade, PreencheEsquerdaKit(Mascara("00#.###", item.Numero("QUANTIDADE")), 7));
    imp(m.unitario, PreencheEsquerdaKit(Mascara(kMoeda, item.Numero("VALOR_UNITARIO")), 9));
    imp(m.total, PreencheEsquerdaKit(Mascara(kMoeda, item.Numero("VALOR_TOTAL")), 10));
    imp(m.icms, Mascara("#0", item.Numero("ICMS")));
}

// Called once, before the lines, so the instalments appear on the first page alone. The titles are
// asked for with the number this invoice is being printed under, since recording follows printing.
void Parcelas(THalvero& h) {
    print::TRDprint& j = h.p.job;
    const std::vector<TLinha> titulos = avulsa::Titulos(h.p.nota.Chave("SEQUENCIAL_NOTA_SAIDA"), h.p.numero);
    for (std::size_t k = 0; k < titulos.size(); ++k) {
        // Three instalments share a row: the fifth (k = 4) goes to row 21 + 1 = 22 in the second
        // pair of columns, 34 and 45. Twelve fill rows 21 to 24, just above the products' row 25.
        const int linha = kPrimeiraParcela + static_cast<int>(k / 3);
        const TPos& pos = kParcelas[k % 3];
        // The first column's further instalments in the shorter mask.
        const char* mascara = k % 3 == 0 && k > 0 ? "###,##0.00" : kMoeda;
        // Here pos.linha is the column of the due date, not a row.
        j.Imp(linha, pos.linha, titulos[k].Texto("DATA_VENCIMENTO"));
        j.Imp(linha, pos.coluna, AlinhaDireita(Mascara(mascara, titulos[k].Numero("VALOR")), 10));
    }
}

// The additional data from row 59: the tax note (a public body's ICMS, else the reduced
// bases), the additional remarks where the note leaves room for them, the ICMS remarks.
void Adicionais(THalvero& h) {
    print::TRDprint& j = h.p.job;
    const TLinha& n = h.p.nota;
    const std::int64_t chave = n.Chave("SEQUENCIAL_NOTA_SAIDA");
    // One running row shared by all the parts below. A part that prints nothing uses no row, so
    // the next one moves up.
    int linha = kLinhaAdicionais;
    // Whether the typed remarks may be printed; the tax branch taken below decides it.
    bool adicionais = false;
    if (h.dados.Numero("VENDA_ORGAO_PUBLICO") != 0) {
        const std::vector<TLinha> icms = Consulta(sql::IcmsOrgaoPublicoAvulsa, {{"sequencial_nota_saida", db::Value(chave)}});
        // The note takes a row only for an amount above zero. The typed remarks are let through in
        // either case, because the flag is set after this block.
        if (!icms.empty() && icms.front().Numero("VALOR_ICMS") > 0) {
            j.ImpF(linha, kColunaAdicionais,
                   "Valor do ICMS descontado R$ " + Mascara("#,###,##0.00", icms.front().Numero("VALOR_ICMS")), print::comp12);
            linha++;
        }
        adicionais = true;
    } else {
        // Each reduced base takes one row, with its text at column 2 and the amount, padded to 10,
        // at column 29.
        const std::vector<TLinha> bases = Consulta(sql::BasesReduzidasAvulsa, {{"sequencial_nota", db::Value(chave)}});
        for (const TLinha& b : bases) {
            j.ImpF(linha, kColunaAdicionais, b.Texto("OBSERVACAO"), print::comp17);
            j.ImpF(linha, 29, PreencheEsquerdaKit(Mascara(kMoeda, b.Numero("BASE_CALCULO")), 10), print::comp17);
            linha++;
        }
        // The typed remarks are allowed only when there was no reduced base and ProdutoCadastrado
        // finds nothing. The second query is not run when bases already has rows.
        adicionais = bases.empty() && Consulta(sql::ProdutoCadastrado, {{"sequencial_nota", db::Value(chave)}}).empty();
    }
    if (adicionais && !n.Nulo("OBSERVACOES_ADICIONAIS")) {
        for (const std::string& pedaco : Pedacos(JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS")), 70, 4))
            j.ImpF(linha++, kColunaAdicionais, pedaco, print::comp17);
        // Leaves a blank row before the ICMS remarks: a typed remark of two pieces on rows 59 and
        // 60 puts the first of them on row 62.
        linha++;
    }
    // Each remark gives at most four pieces of 70, so its text past 280 characters is dropped. The
    // remarks follow one another without a blank row.
    for (const std::string& o : ObservacoesIcms(chave))
        for (const std::string& pedaco : Pedacos(JuntaLinhas(o), 70, 4)) j.ImpF(linha++, kColunaAdicionais, pedaco, print::comp17);
}

// Fills the boxes of the last page. It needs the final page count, so it can run only after the
// areas have printed.
void Rodape(THalvero& h, int paginas) {
    print::TRDprint& j = h.p.job;
    const TLinha& n = h.p.nota;
    // Joined once, so that both rows are cut from the same text: characters 1 to 95 go to row 36
    // through the map and 96 to 190 to row 37. A text of 120 gives 95 and 25, and anything past
    // 190 is left out.
    const std::string corpo = JuntaLinhas(n.Texto("OBSERVACOES_CORPO"));
    ImprimeMapa(j, kRodape, n, [&](const TCampo& c) -> std::optional<std::string> {
        const std::string nome = c.nome;
        if (nome == "observacaoCorpo") return core::Copy(corpo, 1, 95);
        // Comes from the invoice's extra row, not from the invoice query, which is why the map
        // gives it no column and the padding is done here.
        if (nome == "totalProdutos") return PreencheEsquerdaKit(Mascara(kMoeda, h.dados.Numero("VALOR_TOTAL_PRODUTO")), 10);
        if (nome == "cgcTransportadora") return DocumentoTransportadora(n);
        if (nome == "marca") return h.dados.Texto("MARCA");
        if (nome == "canhotoNumero") return NumeroFormulario(h.p.numero);
        return std::nullopt;
    });
    if (core::Length(corpo) > 95) j.ImpF(37, 2, core::Copy(corpo, 96, 95), print::comp12);
    if (h.servicos) {
        // The taxes are queried only for an invoice with services; without them both boxes stay
        // blank.
        const TIss iss = Iss(n.Chave("SEQUENCIAL_NOTA_SAIDA"));
        j.Imp(kValorIss.linha, kValorIss.coluna, PreencheEsquerdaKit(Mascara(kMoeda, iss.valor), 10));
        j.Imp(kTotalServicos.linha, kTotalServicos.coluna, PreencheEsquerdaKit(Mascara(kMoeda, iss.totalServicos), 10));
    }
    // The invoice's sheets, on its last, when it has more than one.
    if (paginas > 1) {
        // On the last sheet its number equals the count, so one text serves twice: three pages
        // give "Folha 03 / 03".
        const std::string folhas = core::FormatFloat("00", paginas);
        j.Imp(kFolha.linha, kFolha.coluna, "Folha " + folhas + " / " + folhas);
    }
}

// Nota calls it with "P" and with "S" to split the invoice's lines between the two areas. The
// parameter names belong to this statement and differ from those of the other queries.
std::vector<TLinha> ItensHalvero(std::int64_t nota, const char* tipo) {
    return Consulta(sql::Q_ItensHalvero, {{"SEQ_NOTA", db::Value(nota)}, {"tipo", db::Value(std::string(tipo))}});
}

// Prints one invoice. The areas are built first because the page closing needs to know about
// services; then come header and instalments on the first page, the lines with their page breaks,
// and the additional data and totals on the page where the lines end.
void Nota(TPaginaAvulsa& p) {
    const std::int64_t chave = p.nota.Chave("SEQUENCIAL_NOTA_SAIDA");
    THalvero h{p, {}};
    const std::vector<TLinha> dados = Consulta(sql::DadosHalvero, {{"sequencial_nota_saida", db::Value(chave)}});
    if (!dados.empty()) h.dados = dados.front();
    TRegraAreas regra;
    regra.primeiraProduto = kProduto.primeiraLinha;
    regra.primeiraServico = kPrimeiraServico;
    regra.colunaDescricao = kProduto.descricao;
    regra.fonteDescricao = print::comp12;
    regra.produto = [&](const TLinha& item, int linha) { Produto(p.job, item, linha); };
    // The callbacks hold h and p by reference, so they see the servicos value set further down,
    // and they are valid only while this call runs.
    regra.cabecalho = [&](bool continuacao) { Cabecalho(h, continuacao); };
    regra.fecha = [&] { Asteriscos(h); };
    TAreas areas(p, regra, ItensHalvero(chave, "P"), ItensHalvero(chave, "S"));
    // Has to come before areas.Imprime(), whose page breaks call Asteriscos; with the default
    // false the ISS boxes of a page that goes on would stay open.
    h.servicos = areas.TemServicos();
    Cabecalho(h, false);
    Parcelas(h);
    areas.Imprime();
    Adicionais(h);
    // Paginas() is read after Imprime() so that it counts the pages the lines really took.
    Rodape(h, areas.Paginas());
}

// 72 rows at six lines per inch make a form 12 inches long. The lowest row printed from the maps
// is the stub at 69.
const TGeometria kHalvero{.linhas = 72,
                          .colunas = 83,
                          .lpp = print::TTamanhoQteLPP::Seis,
                          .fonte = print::TFonteTamanhoPadrao::S10cpp,
                          .gerenciador = true};

}  // namespace

// Leaves setup and confirma at their defaults, true and false, so the printer is set up after
// opening and no dialog comes first. The job opens in the preview instead, and closing that
// records nothing.
TLayoutAvulsa Layout() {
    TLayoutAvulsa l;
    l.nome = "ImprimeNotaAvulsaHalvero";
    l.campos = Campos(kCabecalho);
    // A named vector, since the insert below needs both iterators from the same one.
    const std::vector<TCampo> rodape = Campos(kRodape);
    l.campos.insert(l.campos.end(), rodape.begin(), rodape.end());
    l.geometria = kHalvero;
    l.previa = true;
    l.semEmpresa = true;
    l.imprime = &Nota;
    return l;
}

}  // namespace layouts::avulsa::halvero

void ImprimeNotaAvulsaHalvero(ui::Component* AOwner, print::TRDprint* RDprint) {
    using namespace layouts::avulsa;
    // The false agrees with confirma in Layout(): the owner's print dialog is not required, and a
    // missing job is refused before anything opens. If the form is ever to confirm, both must
    // change.
    ImprimeAvulsas(LeJanela(AOwner, RDprint, false), halvero::Layout());
}
