// Quintarel's outgoing invoice on the firm's pre-printed form (66 lines of 166 columns at
// 12 cpi): the notes of key 0 in one job after the print dialog, each numbered (a reprint
// too), its products, its remarks wrapped at 61 columns, the ICMS summary or the freight's
// substitution and the receipt stub.
#include "layouts/nota_saida/Quintarel.h"

#include <algorithm>

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/nota_saida/Comum.h"
#include "layouts/nota_saida/Quintarel.sql.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/Variant.h"

namespace layouts::quintarel {
namespace {

namespace sql = Quintarel_sql;

// Read twice: Imprime sets the job's geometry from it, and Carrega gives it to VerificaCampos
// together with the field tables.
const TGeometria kForma{.linhas = 66, .colunas = 166, .fonte = print::TFonteTamanhoPadrao::S12cpp};
const int kLarguraObservacao = 61;
const int kColunaObservacao = 11;
const char* const kResumo = "#,###,##0.00";

// A field with a dado is taken from that column of the note; one without is answered by the
// callback in TNotaQuintarel::Imprime. That callback ends with the state registration as its
// default, so a new field without a dado needs its own branch before it.
const std::vector<TCampo> kCabecalhoQuintarel{
    {.nome = "xx", .linha = 2, .coluna = 61, .largura = 2},
    {.nome = "numero", .linha = 2, .coluna = 88, .largura = 6},
    {.nome = "natureza", .dado = "DESCRICAO_NATUREZA_OPERACAO", .linha = 7, .coluna = 2, .largura = 28, .corta = true},
    {.nome = "codigoNatureza", .dado = "CODIGO_NATUREZA_OPERACAO", .linha = 7, .coluna = 31},
    {.nome = "cliente", .linha = 10, .coluna = 2},
    {.nome = "documento", .linha = 10, .coluna = 62, .largura = 18},
    {.nome = "emissao", .dado = "DATA_EMISSAO", .linha = 10, .coluna = 86, .largura = 10},
    {.nome = "endereco", .dado = "ENDERECO_CLIENTE", .linha = 12, .coluna = 2},
    {.nome = "bairro", .dado = "BAIRRO_CLIENTE", .linha = 12, .coluna = 53},
    {.nome = "cep", .dado = "CEP_CLIENTE", .linha = 12, .coluna = 73},
    {.nome = "saida", .dado = "DATA_SAIDA", .linha = 12, .coluna = 86, .largura = 10},
    {.nome = "cidade", .dado = "CIDADE_CLIENTE", .linha = 14, .coluna = 2},
    {.nome = "fone", .dado = "FONE_CLIENTE", .linha = 14, .coluna = 37},
    {.nome = "uf", .dado = "UF_CLIENTE", .linha = 14, .coluna = 57},
    {.nome = "inscricao", .linha = 14, .coluna = 62},
};
// Kept out of the header table because its printing depends on UTILIZA_SELO_FISCAL; Carrega adds
// it again for the column check.
const TCampo kSeloQuintarel{.nome = "selo", .dado = "SELO_FISCAL", .linha = 15, .coluna = 10};

// The product rows from row 23, one under the other.
struct TMapaItemQuintarel {
    // Itens prints from these columns and CamposItemQuintarel declares them, so one change here
    // moves both the printed and the checked position.
    int primeiraLinha = 23;
    int codigo = 1, descricao = 7, situacao = 51, unidade = 55, quantidade = 57, peso = 65, unitario = 72, total = 83,
        aliquota = 94;
};
const TMapaItemQuintarel kItemQuintarel;

// Used for the check in Carrega, not for printing. tipoFrete has no place of its own on the item
// rows; it is listed because Totais reads TIPO_FRETE from the last item.
std::vector<TCampo> CamposItemQuintarel() {
    const TMapaItemQuintarel& m = kItemQuintarel;
    const int l = m.primeiraLinha;
    return {{.nome = "codigo", .dado = "CODIGO_PRODUTO", .linha = l, .coluna = m.codigo, .largura = 5},
            {.nome = "descricao", .dado = "DESCRICAO", .linha = l, .coluna = m.descricao, .largura = 40},
            {.nome = "situacao", .dado = "CODIGO_SITUACAO_TRIBUTARIA", .linha = l, .coluna = m.situacao, .largura = 3},
            {.nome = "unidade", .dado = "CODIGO_UNIDADE_MEDIDA", .linha = l, .coluna = m.unidade, .largura = 3},
            {.nome = "quantidade", .dado = "QUANTIDADE", .linha = l, .coluna = m.quantidade, .largura = 7},
            {.nome = "peso", .dado = "PESO_LIQUIDO", .linha = l, .coluna = m.peso, .largura = 6},
            {.nome = "unitario", .dado = "VALOR_UNITARIO", .linha = l, .coluna = m.unitario, .largura = 8},
            {.nome = "total", .dado = "TOTAL_ITEM", .linha = l, .coluna = m.total, .largura = 10},
            {.nome = "aliquota", .dado = "ALIQUOTA_ICMS", .linha = l, .coluna = m.aliquota, .largura = 2},
            {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = l, .coluna = m.descricao}};
}

// Of the fields without a dado, observacoes, frete, especie, pesoLiquido and pedido have a branch
// in the callback of Totais. The others, baseSubstituicao, icmsSubstituicao and seguro, fall to
// its default and print 0,00.
const std::vector<TCampo> kTotaisQuintarel{
    {.nome = "observacoes", .linha = 38, .coluna = 40},
    {.nome = "baseIcms", .dado = "BASE_ICMS", .linha = 40, .coluna = 14, .formato = kMoeda},
    {.nome = "icms", .dado = "IMPOSTO_ICMS", .linha = 40, .coluna = 30, .formato = kMoeda},
    {.nome = "baseSubstituicao", .linha = 40, .coluna = 55, .largura = 4},
    {.nome = "icmsSubstituicao", .linha = 40, .coluna = 70, .largura = 4},
    {.nome = "produtos", .dado = "TOTAL_PRODUTOS", .linha = 40, .coluna = 82, .formato = kMoeda},
    {.nome = "frete", .linha = 42, .coluna = 14},
    {.nome = "seguro", .linha = 42, .coluna = 30, .largura = 4},
    {.nome = "despesas", .dado = "DESPESAS_ACESSORIAS", .linha = 42, .coluna = 55, .formato = kMoeda},
    {.nome = "ipi", .dado = "VALOR_TOTAL_IPI", .linha = 42, .coluna = 70, .formato = kMoeda},
    {.nome = "total", .dado = "VALOR_TOTAL", .linha = 42, .coluna = 82, .formato = kMoeda},
    {.nome = "razaoTransportadora", .dado = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = 45, .coluna = 2},
    {.nome = "tipoFrete", .dado = "TIPO_FRETE", .linha = 45, .coluna = 57},
    {.nome = "placa", .dado = "PLACA_VEICULO", .linha = 45, .coluna = 59},
    {.nome = "cgcTransportadora", .dado = "CGC_TRANSPORTADORA", .linha = 45, .coluna = 75},
    {.nome = "enderecoTransportadora", .dado = "ENDERECO_TRANSPORTADORA", .linha = 47, .coluna = 2},
    {.nome = "cidadeTransportadora", .dado = "CIDADE_TRANSPORTADORA", .linha = 47, .coluna = 48},
    {.nome = "ufTransportadora", .dado = "UF_TRANSPORTADORA", .linha = 47, .coluna = 70},
    {.nome = "inscricaoTransportadora", .dado = "INSCRICAO_ESTADUAL_TRANSP", .linha = 47, .coluna = 75},
    {.nome = "volumes", .dado = "QUANTIDADE_VOLUMES", .linha = 49, .coluna = 10},
    {.nome = "especie", .linha = 49, .coluna = 20},
    {.nome = "pesoBruto", .dado = "PESO_BRUTO", .linha = 49, .coluna = 67, .formato = "###.000"},
    {.nome = "pesoLiquido", .linha = 49, .coluna = 84},
    {.nome = "pedido", .linha = 51, .coluna = 20},
};
const std::vector<TCampo> kCanhotoQuintarel{
    {.nome = "numeroCanhoto", .linha = 61, .coluna = 86, .largura = 6},
    {.nome = "clienteCanhoto", .dado = "NOME_CLIENTE", .linha = 63, .coluna = 20},
    {.nome = "totalCanhoto", .linha = 63, .coluna = 75},
};
// The fiscal block starts below the order number on row 51 and has to end before the stub, whose
// first field is on row 61.
const int kLinhaResumo = 52;

// Expects bare digits. For J, 12345678000199 becomes 12.345.678/0001-99, which fills the 18
// columns of the field. Any other person type, an empty one included, is cut as eleven digits:
// 12345678901 becomes 123.456.789-01.
std::string DocumentoQuintarel(const TLinha& nota) {
    const std::string d = nota.Texto("CGC_CLIENTE");
    if (nota.Texto("TIPO_PESSOA") == "J")
        return core::Copy(d, 1, 2) + "." + core::Copy(d, 3, 3) + "." + core::Copy(d, 6, 3) + "/" + core::Copy(d, 9, 4) +
               "-" + core::Copy(d, 13, 2);
    return core::Copy(d, 1, 3) + "." + core::Copy(d, 4, 3) + "." + core::Copy(d, 7, 3) + "-" + core::Copy(d, 10, 2);
}

// A remark joined on one line, wrapped at 61 columns from the row given.
void ImprimeObservacaoQuintarel(print::TRDprint& j, int& linha, const std::string& texto) {
    // linha is the caller's and is left one row below the last line printed, so successive remarks
    // follow one another without overlap.
    for (const std::string& l : QuebraTexto(JuntaLinhas(texto), kLarguraObservacao)) j.Imp(linha++, kColunaObservacao, l);
}

// Shares its name with the kit's summary function and hides it in this namespace, hence the
// written-out layouts::Resumo in Fiscal.
std::string Resumo(double v, int n) { return AlinhaDireita(Mascara(kResumo, v), n); }

// Prints one note and is then discarded. Its state is filled in the order of Imprime: parametros_
// first, itens_ by Itens, frete_ by Totais; Fiscal reads the first and the last. The job, the
// note, its dados and the run are held by reference and have to outlive it.
class TNotaQuintarel {
public:
    TNotaQuintarel(print::TRDprint& j, const TLinha& nota, const TLinha& dados, const TRodada& rodada, std::int64_t numero)
        : j_(j), nota_(nota), dados_(dados), rodada_(rodada), numero_(NumeroFormulario(numero)), chave_(ChaveDaNota(nota)) {}

    void Imprime() {
        parametros_ = Parametros();
        ImprimeCampos(j_, kCabecalhoQuintarel, nota_, [&](const TCampo& c) -> std::optional<std::string> {
            const std::string nome = c.nome;
            if (nome == "xx") return "XX";
            if (nome == "numero") return numero_;
            if (nome == "cliente") return dados_.Texto("NOME_ENTIDADE_CLIENTE");
            if (nome == "documento") return DocumentoQuintarel(nota_);
            return dados_.Texto("INSCRICAO_ESTADUAL_CLIENTE");
        });
        if (parametros_.Numero("UTILIZA_SELO_FISCAL") == 1)
            j_.Imp(kSeloQuintarel.linha, kSeloQuintarel.coluna, "ESTA NF ACOMPANHA SELO FISCAL N. " + nota_.Texto("SELO_FISCAL"));
        Itens();
        // The item count sets the row, so this has to come after Itens has filled itens_. The row
        // then runs on through the note's own remark and the ones from Observacoes.
        int linha = LinhaObservacoes(static_cast<int>(itens_.size()));
        if (!nota_.Nulo("OBSERVACOES_CORPO")) ImprimeObservacaoQuintarel(j_, linha, nota_.Texto("OBSERVACOES_CORPO"));
        for (const std::string& o : Observacoes(chave_, rodada_.janela.marchant)) ImprimeObservacaoQuintarel(j_, linha, o);
        // Has to come before Fiscal, which takes the freight's ICMS rate from the frete_ set here.
        Totais();
        Fiscal();
        ImprimeCampos(j_, kCanhotoQuintarel, nota_, [&](const TCampo& c) -> std::optional<std::string> {
            if (std::string(c.nome) == "numeroCanhoto") return numero_;
            return "R$ " + Dinheiro(nota_, "VALOR_TOTAL");
        });
    }

private:
    void Itens() {
        // Both queries feed the same loop, so they have to return the same columns; Carrega checks
        // each against CamposItemQuintarel.
        itens_ = Consulta(rodada_.calculoFaturamento == "METODO_J" ? sql::Q_Item_Nota_MetodoC : sql::Q_Item_Nota,
                          {{"sequencial_nota_saida", db::Value(chave_)}});
        const TMapaItemQuintarel& m = kItemQuintarel;
        int linha = m.primeiraLinha;
        for (const TLinha& i : itens_) {
            j_.Imp(linha, m.codigo, PreencheEsquerdaKit(CodigoProduto("#####", i.Texto("CODIGO_PRODUTO")), 5));
            j_.Imp(linha, m.descricao, Corta(i.Texto("DESCRICAO"), 40));
            j_.Imp(linha, m.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
            j_.Imp(linha, m.unidade, Corta(i.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
            j_.Imp(linha, m.quantidade, PreencheEsquerdaKit(Mascara("00#.###", i.Numero("QUANTIDADE")), 7));
            j_.Imp(linha, m.peso, PreencheEsquerdaKit(Mascara("#####.00", i.Numero("PESO_LIQUIDO")), 6));
            j_.Imp(linha, m.unitario, PreencheEsquerdaKit(Mascara("###,##0.00", i.Numero("VALOR_UNITARIO")), 8));
            j_.Imp(linha, m.total, PreencheEsquerdaKit(Dinheiro(i, "TOTAL_ITEM"), 10));
            j_.Imp(linha, m.aliquota, Mascara("#0", i.Numero("ALIQUOTA_ICMS")));
            linha++;
        }
    }

    void Totais() {
        // The page and the TNotaImpressa are built only to meet the parameter that FreteTotais
        // takes, and last no longer than this method.
        TPagina pagina{j_};
        const TNotaImpressa n{pagina, nota_, rodada_.janela, 0, false, ""};
        const std::string frete = FreteTotais(n, parametros_, itens_);
        // The last item's freight type stands for the whole note, and an empty one is used when
        // there are no items. The result may be empty; Fiscal then works with a rate of 0.
        frete_ = Frete(chave_, itens_.empty() ? "" : itens_.back().Texto("TIPO_FRETE"));
        const std::vector<TLinha> peso = Consulta(sql::Q_PesoNota, {{"sequencial_nota_saida", db::Value(chave_)}});
        // More than one piece of the last product: the volumes are of several kinds.
        const bool diversos = !itens_.empty() && itens_.back().Numero("QUANTIDADE") > 1;
        // The net weight comes from the first row of Q_PesoNota, not from the note, and is 0 when
        // the query returns none.
        ImprimeCampos(j_, kTotaisQuintarel, nota_, [&](const TCampo& c) -> std::optional<std::string> {
            const std::string nome = c.nome;
            if (nome == "frete") return frete;
            if (nome == "especie") return diversos ? "DIVERSOS" : nota_.Texto("ESPECIE_VOLUMES");
            if (nome == "pesoLiquido") return Mascara("###.000", peso.empty() ? 0 : peso.front().Numero("PESO_LIQUIDO"));
            if (nome == "observacoes") return nota_.Texto("OBSERVACOES");
            if (nome == "pedido") return "Pedido No. - " + nota_.Texto("NUMERO_PEDIDO");
            return "0,00";
        });
    }

    // The freight's substitution where the company bases it on a share of the freight, else
    // the ICMS summary (net of the freight where the form prints it).
    void Fiscal() {
        // There are three outcomes: with PERCENTUAL_BASE 0 the summary is printed; above 0 with
        // IMPRIME_FRETE_NOTA 1, the transport block; any other non-zero case prints nothing here.
        const double percentual = parametros_.Numero("PERCENTUAL_BASE");
        const bool imprimeFrete = parametros_.Numero("IMPRIME_FRETE_NOTA") == 1;
        const double frete = nota_.Numero("FRETE");
        const double aliquotaFrete = frete_ ? frete_->Numero("ALIQUOTA_ICMS") : 0;
        if (percentual != 0) {
            if (!(percentual > 0 && imprimeFrete)) return;
            j_.Imp(kLinhaResumo, 2, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
            j_.Imp(kLinhaResumo + 1, 5, "VALOR DA PRESTACAO R$        " + Resumo(frete, 12));
            j_.Imp(kLinhaResumo + 2, 5, "BASE DE CALCULO    R$        " + Resumo(percentual * frete / 100, 12));
            // Two percentages are multiplied, hence 10000. Freight of 1000 with a share of 20 and
            // a rate of 12 gives a base of 200 on the row above and 24 here, which is 12 per cent
            // of 200.
            j_.Imp(kLinhaResumo + 3, 5, "ICMS A SER RETIDO  R$        " + Resumo(aliquotaFrete * percentual * frete / 10000, 12));
            return;
        }
        j_.Imp(kLinhaResumo, 2, "Nat Op Base Calc ICMS  Valor do ICMS Aliq");
        int linha = kLinhaResumo + 1;
        for (const TLinha& r : layouts::Resumo(chave_)) {
            j_.Imp(linha, 2, AlinhaDireita(r.Texto("CODIGO_NATUREZA_OPERACAO"), 7));
            // The branches use different columns: with the freight printed, the row's remark takes
            // 22 columns from 24 on, and the ICMS and the rate move right to 49 and 66.
            if (!imprimeFrete) {
                j_.Imp(linha, 10, Resumo(r.Numero("BASE_CALCULO"), 12));
                j_.Imp(linha, 25, Resumo(r.Numero("IMPOSTO_DEBITADO"), 12));
                j_.Imp(linha, 39, Mascara("##0.00", r.Numero("ALIQUOTA")));
            } else {
                j_.Imp(linha, 11, Resumo(r.Numero("BASE_CALCULO") - frete, 12));
                j_.Imp(linha, 24, AlinhaEsquerda(r.Texto("OBSERVACAO"), 22));
                j_.Imp(linha, 49, Resumo(r.Numero("IMPOSTO_DEBITADO") - aliquotaFrete * frete / 100, 12));
                j_.Imp(linha, 66, Mascara("##0.00", r.Numero("ALIQUOTA")));
            }
            linha++;
        }
        if (!imprimeFrete) return;
        // linha has passed the last summary row, so the freight line goes directly under it, or
        // under the heading when the summary is empty.
        j_.Imp(linha, 2, "Base de Cálculo do Frete: ");
        j_.Imp(linha, 31, Resumo(frete, 12));
        j_.Imp(linha, 57, "ICMS Frete: ");
        // Its justifying blanks would wipe the end of its label, which reaches column 68.
        const std::string icmsFrete = Mascara(kResumo, aliquotaFrete * frete / 100);
        // The start column does the aligning, so the amount ends on column 77: 24 with two
        // decimals has 5 characters and starts on 66 + 7 = 73. max keeps an amount longer than 12
        // characters from starting left of 66.
        j_.Imp(linha, 66 + std::max(0, 12 - core::Length(icmsFrete)), icmsFrete);
    }

    print::TRDprint& j_;
    const TLinha& nota_;
    const TLinha& dados_;
    const TRodada& rodada_;
    const std::string numero_;
    const std::int64_t chave_;
    TLinha parametros_;
    std::vector<TLinha> itens_;
    std::optional<TLinha> frete_;
};

}  // namespace

// Items fill one row each from 23 down. Nine end on row 31 and the remarks open on 34; ten end on
// 32 and they open on 33; twelve end on 34 and they open on 35. The result does not rise steadily,
// so the order of the tests matters.
int LinhaObservacoes(int itens) {
    if (itens <= 9) return 34;
    if (itens == 10) return 33;
    if (itens <= 12) return 35;
    return 36;
}

// Gives VerificaCampos the fields of the note, of its dados row and of the items, together with
// the columns their queries return. The first note's columns stand for those of the whole run.
void Carrega(const std::vector<std::string>& colunasNota, const std::vector<std::string>& colunasDados) {
    const std::string nome = "ImprimeNotaSaidaQuintarel";
    std::vector<TCampo> nota = kCabecalhoQuintarel;
    for (const std::vector<TCampo>* t : {&kTotaisQuintarel, &kCanhotoQuintarel}) nota.insert(nota.end(), t->begin(), t->end());
    nota.push_back(kSeloQuintarel);
    // Columns wanted by name rather than through a dado of the tables above. Row 1, column 1 only
    // gives them a position inside the form; nothing is printed from these entries. A new direct
    // read of the note belongs in this list.
    for (const char* c : {"CGC_CLIENTE", "TIPO_PESSOA", "OBSERVACOES_CORPO", "CODIGO_EMPRESA", "SEQUENCIAL_PEDIDO", "OBSERVACOES",
                          "FRETE", "ESPECIE_VOLUMES", "VALOR_TOTAL", "NUMERO_PEDIDO"})
        nota.push_back({.nome = c, .dado = c, .linha = 1, .coluna = 1});
    VerificaCampos(nome, kForma, nota, colunasNota);
    VerificaCampos(nome, kForma,
                   {{.nome = "cliente", .dado = "NOME_ENTIDADE_CLIENTE", .linha = 10, .coluna = 2},
                    {.nome = "inscricao", .dado = "INSCRICAO_ESTADUAL_CLIENTE", .linha = 14, .coluna = 62}},
                   colunasDados);
    // Both variants of the item query are checked, whichever one the configuration picks for this
    // run. The key 0 only fills the parameter, since the columns are wanted and not the rows.
    for (const std::vector<std::string>* texto : {&sql::Q_Item_Nota, &sql::Q_Item_Nota_MetodoC})
        VerificaCampos(nome, kForma, CamposItemQuintarel(),
                       ColunasDe(*texto, {{"sequencial_nota_saida", db::Value(std::int64_t{0})}}));
}

// Sets the run up as callbacks, lets ExecutaRodada drive them and returns the number left for the
// window. The callbacks capture locals of this function by reference, so they must not be used
// once it has returned.
std::int64_t Imprime(const TRodada& rodada) {
    const TJanelaNotas& janela = rodada.janela;
    print::TRDprint& j = *janela.job;
    std::vector<TLinha> notas, dados;
    TRodadaImpressao r;
    r.jobs = TJobs::Unico;
    r.setup = TSetup::Nenhum;
    r.dialogoImpressao = rodada.dialogo;
    // A job shown in the preview is not printed from it: its notes take no number.
    r.previaSemImprimir = true;
    // Line spacing, print manager and preview stay as the component has them.
    r.geometria = [](print::TRDprint& job) {
        job.SetTamanhoQteLinhas(kForma.linhas);
        job.SetTamanhoQteColunas(kForma.colunas);
        job.SetFonteTamanhoPadrao(kForma.fonte);
    };
    // Every note takes a number, one printed before too: a reprint is renumbered.
    r.numeracao = NumeracaoDaJanela(janela, janela.numeroInicial);
    r.documentos = [&] {
        notas = Notas();
        for (const TLinha& n : notas) {
            const std::vector<TLinha> d = Consulta(sql::DadosQuintarel, {{"sequencial_nota_saida", db::Value(ChaveDaNota(n))}});
            // A note without a dados row still gets an empty one, so that an index means the same
            // note in both lists.
            dados.push_back(d.empty() ? TLinha() : d.front());
        }
        // front() on an empty vector is undefined, so with no notes the check is skipped and the
        // run is told of 0 documents.
        if (!notas.empty()) Carrega(notas.front().Colunas(), dados.front().Colunas());
        return static_cast<int>(notas.size());
    };
    r.documento = [&](int i, bool mostrado) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        return TDocumento{nota.Chave("CODIGO_EMPRESA"), nota.Chave("NOTA_SAIDA"), true, !mostrado};
    };
    r.imprime = [&](int i, std::int64_t numero) {
        const std::size_t k = static_cast<std::size_t>(i);
        TNotaQuintarel(j, notas[k], dados[k], rodada, numero).Imprime();
    };
    r.grava = [&](db::Database& banco, int i, std::int64_t numero) {
        GravaNota(banco, GravacaoDaNota(notas[static_cast<std::size_t>(i)], numero, "1"));
    };
    TFimRodada fim;
    ExecutaRodada(j, r, fim);
    return fim.numeroJanela;
}

}  // namespace layouts::quintarel

void ImprimeNotaSaidaQuintarel(TF_Nota_Faturada*& janela) {
    ui::PrintDialog PrintDialog1(janela);
    // The dialog is handed over as a callback, so it opens when the run asks for it and not here.
    // PrintDialog1 is captured by reference and has to live until Imprime returns.
    const layouts::quintarel::TRodada r{layouts::LeJanela(*janela), [&] { return PrintDialog1.Execute(); },
                                        LeConfiguracao("calculo_faturamento").AsString()};
    janela->numero_nota_inicial = layouts::quintarel::Imprime(r);
}
