// The dunesca, varenha and pelunda standalone invoices (Dunesca.h): the frame's run on each
// firm's field map; the body and its guard of 20 lines.
#include "layouts/nota_avulsa/Dunesca.h"

#include <algorithm>

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/nota_avulsa/Dravo.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::avulsa::dunesca {
namespace {

// Prints the standalone invoices of three firms through one procedure, with each firm's rows and
// columns kept in a constant form record. A global entry point names the firm; ImprimeDunesca
// calls Roteia with Dravo's entry and then gives ImprimeAvulsas the layout built here. The
// layout's imprime callback leads to Imprime, which writes header, titles, body, totals and
// carrier, then the blocks the form switches on. The body's position and row count travel in the
// page object, as p.linha and p.linhasCorpo. Later steps print at fixed rows of the form, so they
// do not depend on where the body ended.
const char* const kMoeda = "###,###,##0.00";

std::string CompletaEsquerda(const std::string& texto, int n) { return PreencheEsquerdaKit(texto, n); }

// One firm's form: all rows are absolute on the page. The procedures below read their places from
// here, so a firm differs by data and by the two flags, not by code of its own.
struct TFormaDunesca {
    const char* nome;
    TMapaCabecalho cabecalho;
    // The three rows share the columns of kColunasTitulo; a title is read downwards: number, due
    // date, value.
    int linhaNumeroTitulo, linhaVencimento, linhaValor;
    int primeiraLinha;  // the row above the first item
    TMapaTotais totais;
    TMapaTransporteAvulsa transporte;
    int linhaAdicionais;
    int linhaResumo;           // 0: no tax summary
    int linhaClassificacoes;   // 0: no classifications
    bool semTransportadoraEmBranco;  // without carrier a blank, not the issuer
    bool baseSoComIcms;              // the ICMS base 0 while the invoice's ICMS is
};

// The carrier's first row and the columns that differ between the firms.
TMapaTransporteAvulsa Transporte(int l1, int l2, int l3, int frete, int placa, int especie) {
    // Three rows and three columns vary, the rest is common. Dunesca passes 68, 71, 73, 99, 104,
    // 28, so the plate lands on row 68, column 104, and the species on row 73, column 28.
    return {.razao = {l1, 12}, .tipoFrete = {l1, frete}, .placa = {l1, placa}, .cgc = {l1, 133},
            .endereco = {l2, 12}, .cidade = {l2, 87}, .uf = {l2, 127}, .inscricao = {l2, 133},
            .volumes = {l3, 15}, .especie = {l3, especie}, .bruto = {l3, 120}, .liquido = {l3, 141},
            .mascaraPeso = "###.000", .placaComp12 = true};
}

// The header's rows: nature, customer, exit date, address, town.
TMapaCabecalho Cabecalho(TPos xx, TPos numero, print::TTipoFonte fonte, int natureza, int cliente, int saida,
                         int endereco, int cidade) {
    // The exit date has a row of its own because the forms place it differently against the
    // address: row 20 against 21 for Dunesca, 18 for both on Varenha, 19 against 20 for Pelunda.
    return {.xx = xx, .numero = numero, .natureza = {natureza, 12}, .codigoNatureza = {natureza, 58},
            .cliente = {cliente, 12}, .documento = {cliente, 110}, .emissao = {cliente, 149},
            .endereco = {endereco, 12}, .bairro = {endereco, 86}, .cep = {endereco, 120}, .saida = {saida, 149},
            .cidade = {cidade, 12}, .fone = {cidade, 66}, .uf = {cidade, 97}, .inscricao = {cidade, 104},
            .naturezaComp17 = false, .fonteNumero = fonte, .fonteXX = print::normal};
}

const TFormaDunesca kDunesca{.nome = "ImprimeNotaAvulsaDunesca",
                             .cabecalho = Cabecalho({6, 108}, {4, 106}, print::comp12, 14, 18, 20, 21, 23),
                             .linhaNumeroTitulo = 26, .linhaVencimento = 28, .linhaValor = 29,
                             .primeiraLinha = 34,
                             .totais = {.linha1 = 61, .linha2 = 64, .colunas = {23, 52, 83, 111, 141}, .substituicao = false},
                             .transporte = Transporte(68, 71, 73, 99, 104, 28),
                             .linhaAdicionais = 79, .linhaResumo = 78, .linhaClassificacoes = 85,
                             .semTransportadoraEmBranco = false, .baseSoComIcms = false};

const TFormaDunesca kVarenha{.nome = "ImprimeNotaAvulsaVarenha",
                             .cabecalho = Cabecalho({}, {1, 127}, print::expandido, 11, 15, 18, 18, 20),
                             .linhaNumeroTitulo = 23, .linhaVencimento = 25, .linhaValor = 26,
                             .primeiraLinha = 31,
                             .totais = {.linha1 = 58, .linha2 = 61, .colunas = {23, 52, 83, 111, 141}, .substituicao = false},
                             .transporte = Transporte(65, 67, 70, 102, 107, 28),
                             .linhaAdicionais = 76, .linhaResumo = 75, .linhaClassificacoes = 82,
                             .semTransportadoraEmBranco = false, .baseSoComIcms = false};

// The two rows at 0 make Imprime skip the tax summary and the classifications; both flags are on
// for this form alone.
const TFormaDunesca kPelunda{.nome = "ImprimeNotaAvulsaPelunda",
                             .cabecalho = Cabecalho({}, {7, 106}, print::comp12, 13, 17, 19, 20, 22),
                             .linhaNumeroTitulo = 27, .linhaVencimento = 29, .linhaValor = 30,
                             .primeiraLinha = 33,
                             .totais = {.linha1 = 60, .linha2 = 63, .colunas = {23, 52, 83, 111, 141}, .substituicao = false},
                             .transporte = Transporte(67, 70, 72, 99, 104, 45),
                             .linhaAdicionais = 79, .linhaResumo = 0, .linhaClassificacoes = 0,
                             .semTransportadoraEmBranco = true, .baseSoComIcms = true};

// Any value other than Varenha or Pelunda yields Dunesca. The reference is to a namespace
// constant, which Layout relies on when its callback keeps it.
const TFormaDunesca& FormaDe(Firma f) {
    return f == Firma::Varenha ? kVarenha : f == Firma::Pelunda ? kPelunda : kDunesca;
}

// Left edges of the title blocks. At 20 characters a block, the first takes columns 59 to 78 and
// the last 139 to 158, inside the 165 of the form.
constexpr int kColunasTitulo[4] = {59, 85, 113, 139};

void ImprimeTitulos(TPaginaAvulsa& p, const TFormaDunesca& f) {
    const std::vector<TLinha> titulos = Titulos(p.nota.Chave("SEQUENCIAL_NOTA_SAIDA"), p.numero);
    // The bound of 4 keeps k inside kColunasTitulo; a fifth title is not printed.
    for (std::size_t k = 0; k < titulos.size() && k < 4; ++k) {
        const int c = kColunasTitulo[k];
        p.job.Imp(f.linhaNumeroTitulo, c, AlinhaDireita(titulos[k].Texto("NUMERO_TITULO"), 20));
        p.job.Imp(f.linhaVencimento, c, AlinhaDireita(titulos[k].Texto("DATA_VENCIMENTO"), 20));
        p.job.Imp(f.linhaValor, c, AlinhaDireita(Mascara(kMoeda, titulos[k].Numero("VALOR")), 20));
    }
}

// The items (a description over up to four rows of 45), the remarks from the row under the
// last item, then the guard.
void ImprimeCorpo(TPaginaAvulsa& p, const TFormaDunesca& f) {
    print::TRDprint& j = p.job;
    const std::int64_t chave = p.nota.Chave("SEQUENCIAL_NOTA_SAIDA");
    // The loop steps down before it prints, hence the start one row above: with 34 for Dunesca,
    // the first item comes out on row 35.
    p.linha = f.primeiraLinha;
    p.linhasCorpo = 0;
    for (const TLinha& i : ItensUnidadeDaLinha(chave)) {
        p.linha++;
        p.linhasCorpo++;
        const int l = p.linha;
        const std::string d = Descricao(i);
        j.Imp(l, 11, CompletaEsquerda(i.Texto("CODIGO_PRODUTO"), 7));
        j.Imp(l, 20, core::Copy(d, 1, 45));
        j.Imp(l, 79, CompletaEsquerda(Mascara("00#.###", i.Numero("QUANTIDADE")), 7));
        j.Imp(l, 91, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
        j.Imp(l, 99, Corta(i.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
        j.Imp(l, 109, CompletaEsquerda(Mascara("#####.00", i.Numero("PESO")), 6));
        j.Imp(l, 124, CompletaEsquerda(Mascara("###,###,##0.0000", i.Numero("VALOR_UNITARIO")), 10));
        j.Imp(l, 145, CompletaEsquerda(Mascara(kMoeda, i.Numero("VALOR_TOTAL")), 10));
        j.Imp(l, 157, Mascara("#0.0", i.Numero("ICMS")));
        // A description of 100 characters prints 1 to 45 beside the item, then 46 to 90 and 91 to
        // 100 on two further rows. One of exactly 45 takes no extra row, and whatever lies beyond
        // 180 is not printed.
        for (int k = 1; k <= 3 && core::Length(d) > 45 * k; ++k) {
            p.linha++;
            p.linhasCorpo++;
            j.Imp(p.linha, 20, core::Copy(d, 45 * k + 1, 45));
        }
    }
    // From here p.linha is the next free row instead of the last one used. Without items the
    // remarks start on the first item row, the place Layout declares for them.
    p.linha++;
    // Prints a remark in pieces of up to 133 characters, at most `maximo` of them, and moves both
    // counters with each piece so that the next remark follows directly and the guard counts it.
    auto observa = [&](const std::string& texto, int maximo) {
        for (const std::string& pedaco : Pedacos(JuntaLinhas(texto), 133, maximo)) {
            j.Imp(p.linha, 20, pedaco);
            p.linha++;
            p.linhasCorpo++;
        }
    };
    observa(p.nota.Texto("OBSERVACOES_CORPO"), 2);
    for (const std::string& o : ObservacoesIcms(chave)) observa(o, 3);
    // The count is of printed rows, not of items: an item whose description needs three
    // continuation rows weighs four of the 20.
    VerificaCorpo({j, p.linha, p.linhasCorpo}, 20);
}

void ImprimeTotaisDunesca(print::TRDprint& j, const TFormaDunesca& f, const TLinha& n) {
    auto dinheiro = [&](const char* coluna) { return Mascara(kMoeda, n.Numero(coluna)); };
    const int* c = f.totais.colunas;
    // On a form with baseSoComIcms, an invoice with a base of 1.000,00 but ICMS 0 shows 0,00 in
    // the base box.
    const bool semBase = f.baseSoComIcms && n.Numero("IMPOSTO_ICMS") == 0;
    j.Imp(f.totais.linha1, c[0], semBase ? "0,00" : dinheiro("BASE_ICMS"));
    j.Imp(f.totais.linha1, c[1], dinheiro("IMPOSTO_ICMS"));
    j.Imp(f.totais.linha1, c[2], "0,00");
    j.Imp(f.totais.linha1, c[3], "0,00");
    j.Imp(f.totais.linha1, c[4], dinheiro("TOTAL_PRODUTOS"));
    // The freight value appears for freight type "2"; with another type the box shows 0,00 even
    // when FRETE holds an amount.
    j.Imp(f.totais.linha2, c[0], n.Texto("TIPO_FRETE") == "2" ? dinheiro("FRETE") : "0,00");
    j.Imp(f.totais.linha2, c[1], "0,00");
    j.Imp(f.totais.linha2, c[2], dinheiro("DESPESAS_ACESSORIAS"));
    j.Imp(f.totais.linha2, c[3], dinheiro("VALOR_TOTAL_IPI"));
    j.Imp(f.totais.linha2, c[4], dinheiro("VALOR_TOTAL"));
}

// `texto` right-aligned to end at column + n - 1, its justifying blanks not printed: each
// field of the summary ends where the next begins and they would wipe its last character.
void ImpDireita(print::TRDprint& j, int linha, int coluna, int n, const std::string& texto) {
    // The start column is worked out from the trimmed length: 5 characters with column 98 and n 7
    // start at 100 and end at 104. A text longer than n starts at the column itself and runs on to
    // the right, uncut.
    const std::string t = core::Trim(texto);
    j.Imp(linha, coluna + std::max(0, n - core::Length(t)), t);
}

// The ICMS summary under its heading (none without rows).
void Resumo(print::TRDprint& j, std::int64_t nota, int cabecalho) {
    int l = cabecalho + 1;
    // The qualified name is needed: the local Resumo would hide the function of the same name in
    // layouts.
    for (const TLinha& r : layouts::Resumo(nota)) {
        // Written again on the same row for each summary row, which spares a separate test for an
        // empty list.
        j.Imp(cabecalho, 97, "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
        ImpDireita(j, l, 98, 7, r.Texto("CODIGO_NATUREZA_OPERACAO"));
        ImpDireita(j, l, 104, 12, Mascara("#,###,##0.00", r.Numero("BASE_CALCULO")));
        j.Imp(l, 117, core::Trim(r.Texto("OBSERVACAO")));
        ImpDireita(j, l, 135, 12, Mascara("#,###,##0.00", r.Numero("IMPOSTO_DEBITADO")));
        j.Imp(l, 152, Mascara("##0.00", r.Numero("ALIQUOTA")));
        ++l;
    }
}

void Imprime(TPaginaAvulsa& p, const TFormaDunesca& f) {
    print::TRDprint& j = p.job;
    const TLinha& n = p.nota;
    const std::int64_t chave = n.Chave("SEQUENCIAL_NOTA_SAIDA");
    ImprimeCabecalho(j, f.cabecalho, n, p.numero);
    ImprimeTitulos(p, f);
    ImprimeCorpo(p, f);
    ImprimeTotaisDunesca(j, f, n);
    ImprimeTransporteAvulsa(j, f.transporte, n);
    // Has to come after the carrier block, since the blanks go over what that block wrote at the
    // name's place.
    if (f.semTransportadoraEmBranco && n.Nulo("SEQUENCIAL_TRANSPORTADORA"))
        j.Imp(f.transporte.razao.linha, f.transporte.razao.coluna, std::string(9, ' '));
    // The additional data first, at the left; the tax summary beside them.
    if (!n.Nulo("OBSERVACOES_ADICIONAIS")) {
        // Six pieces of 70 characters fill columns 12 to 81, left of the summary at column 97. On
        // Dunesca they take rows 79 to 84 at most, ending just above the classifications on row
        // 85.
        int linha = f.linhaAdicionais;
        for (const std::string& pedaco : Pedacos(JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS")), 70, 6))
            j.Imp(linha++, 12, pedaco);
    }
    if (f.linhaResumo) Resumo(j, chave, f.linhaResumo);
    if (f.linhaClassificacoes)
        ImprimeClassificacoesAvulsa(j, chave, {f.linhaClassificacoes, f.linhaClassificacoes + 1}, {91, 107, 123, 139});
}

}  // namespace

// Gathers what the common run needs for one firm: the field list with its places, the page
// geometry and the callback that prints an invoice. The places come from the same form record that
// Imprime reads, so the two cannot drift apart.
TLayoutAvulsa Layout(Firma firma) {
    const TFormaDunesca& f = FormaDe(firma);
    TLayoutAvulsa l;
    l.nome = f.nome;
    l.campos = CamposCabecalho(f.cabecalho);
    const std::vector<TCampo> t = CamposTransporteAvulsa(f.transporte);
    l.campos.insert(l.campos.end(), t.begin(), t.end());
    l.campos.push_back({"observacoesCorpo", "OBSERVACOES_CORPO", f.primeiraLinha + 1, 20, 133});
    l.campos.push_back({"adicionais", "OBSERVACOES_ADICIONAIS", f.linhaAdicionais, 12, 70});
    l.campos.push_back({"transportadora", "SEQUENCIAL_TRANSPORTADORA", f.transporte.razao.linha, f.transporte.razao.coluna});
    l.geometria = {.linhas = 100,
                   .colunas = 165,
                   .lpp = print::TTamanhoQteLPP::Oito,
                   .fonte = print::TFonteTamanhoPadrao::S20cpp,
                   .gerenciador = true};
    l.setup = true;
    // The header query does not join the company.
    l.semEmpresa = true;
    // Captures the form by reference; this holds after Layout returns because FormaDe hands out
    // constants, not a local.
    l.imprime = [&f](TPaginaAvulsa& p) { Imprime(p, f); };
    return l;
}

}  // namespace layouts::avulsa::dunesca

namespace {

// The common path of the three entry points, which differ in the firm alone.
void ImprimeDunesca(ui::Component* AOwner, print::TRDprint* RDprint, layouts::avulsa::dunesca::Firma firma) {
    using namespace layouts::avulsa;
    Roteia(AOwner, RDprint, {{dunesca::kEmpresaDravo, &ImprimeNotaAvulsaDravo}});
    ImprimeAvulsas(LeJanela(AOwner, RDprint, false), dunesca::Layout(firma));
}

}  // namespace

void ImprimeNotaAvulsaDunesca(ui::Component* AOwner, print::TRDprint* RDprint) {
    ImprimeDunesca(AOwner, RDprint, layouts::avulsa::dunesca::Firma::Dunesca);
}

void ImprimeNotaAvulsaVarenha(ui::Component* AOwner, print::TRDprint* RDprint) {
    ImprimeDunesca(AOwner, RDprint, layouts::avulsa::dunesca::Firma::Varenha);
}

void ImprimeNotaAvulsaPelunda(ui::Component* AOwner, print::TRDprint* RDprint) {
    ImprimeDunesca(AOwner, RDprint, layouts::avulsa::dunesca::Firma::Pelunda);
}
