/*
 * Saves one supplier document, an NF-e or a CT-e, as a purchase invoice with its items, cost
 * distribution, payable titles and the code mappings learned from the grid. GravaImportacao drives
 * it: it copies the window's data, checks the document again, adds the automatic distribution
 * rows, validates, and writes the invoice in one transaction, header first because its number keys
 * the rest. A refused check travels as ERecusa, which the driver turns into a box, a silent stop
 * or a raised message by the window's generation. AgrupaItens joins grid rows into items, and
 * InsereItens settles their tax bases, changing them in place. The flags geracaoAntiga and
 * geracaoAnterior pick rules along the whole path, so a change to a shared step reaches several
 * windows. Conferring comes after the commit, where a failure no longer undoes the invoice.
 */
#include "purchasing/xmlimport/GravaImportacao.h"

#include <algorithm>
#include <memory>
#include <set>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "purchasing/ConsultaVinculada.h"
#include "purchasing/invoice/BoletinsNota.h"
#include "purchasing/xmlimport/ConfereDocumentoFornecedor.h"
#include "purchasing/xmlimport/CustoMedioImportacao.h"
#include "purchasing/xmlimport/GravaImportacao.sql.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"

namespace xmlimport {

namespace {
// Its own names, beside the other files of the folder built in one unit.
namespace gravacao {

using core::Currency;

using compras::vinculos::Abre;
using compras::vinculos::Bind;
using compras::vinculos::Chave;
using compras::vinculos::Executa;
using compras::vinculos::Prepara;
using compras::vinculos::Texto;

db::Value Moeda(Currency c) { return db::Value(c.ToDouble()); }
// For optional references: 0 or a negative number means "none" in the window's data and goes to
// the database as null, not as a key 0.
db::Value ChaveOuNulo(std::int64_t n) { return n > 0 ? db::Value(n) : db::Value(); }

// A null column reads as 0, so a flag nobody filled counts as off wherever it is compared with 1.
// Where null and 0 must stay apart, the callers test IsNull themselves.
std::int64_t Inteiro(const db::Field* f) { return f->IsNull() ? 0 : f->AsInteger(); }

// Text of blanks alone counts as empty, so a PARA cell holding only spaces is refused like one
// never filled.
bool Vazio(const std::string& s) { return core::Trim(s).empty(); }
// A tax code of the company's tables: three characters, zeros on the left.
std::string Tres(const std::string& s) { return s.size() >= 3 ? s : std::string(3 - s.size(), '0') + s; }
// An IPI situation as the register, the item form and the books hold it: two digits ("03"),
// whether the grid or a learned mapping gave "3" or "003".
std::string DoisIpi(const std::string& s) {
    // "3" becomes "03" and "003" becomes "03". An empty code stays empty, and a three-character
    // code that does not begin with 0 passes unchanged, since cutting it would lose a meaningful
    // digit.
    if (s.empty()) return s;
    if (s.size() == 1) return "0" + s;
    if (s.size() == 3 && s[0] == '0') return s.substr(1);
    return s;
}
// The material as the number the PARA text holds (0 when it holds none).
std::int64_t Numero(const std::string& s) {
    // Every character that is not a digit is skipped, signs and separators included, so "1.102"
    // gives 1102 and "" gives 0. Callers lean on that 0: it means no material, no account or no
    // city code.
    std::int64_t n = 0;
    for (char c : s)
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    return n;
}
// Halves go to the even cent: 2.345 becomes 2.34 and 2.355 becomes 2.36.
Currency R2(Currency c) { return c.RoundToCentsHalfEven(); }

core::TDateTime DataDoTexto(const std::string& ddmmyyyy) {
    // The positions are fixed: day at 0, month at 3, year from 6, so "05/03/2024" is 5 March 2024.
    // The length is tested before anything is cut, which keeps each substr inside the text, and a
    // day the calendar lacks, such as 31/02, ends in the message below.
    core::TDateTime d = 0;
    if (ddmmyyyy.size() != 10 || !core::TryEncodeDate(std::stoi(ddmmyyyy.substr(6)), std::stoi(ddmmyyyy.substr(3, 2)),
                                                        std::stoi(ddmmyyyy.substr(0, 2)), d))
        throw core::Exception("Data de vencimento inválida: " + ddmmyyyy);
    return d;
}
double Dia(core::TDateTime t) { return static_cast<double>(static_cast<std::int64_t>(t)); }

struct Categoria {
    // Stays false when the category's row was not found. All the other fields then keep their
    // defaults, so the steps that read a flag before ValidaAntes refuses the category find it off.
    bool existe = false;
    int devolucao = 0, complemento = 0, interestadual = 0, relacionar = 0, frete = 0, imprimeDevolucao = 0,
        obrigaOrdem = 0;
    // Optional because null means the category names no account or cost object for freight;
    // DistribuiCustoFrete then leaves that part of its row empty.
    std::optional<std::int64_t> empenhoFrete, objetoCustoFrete;
    VinculosCategoria vinculos;
};
Categoria LeCategoria(std::int64_t categoria) {
    auto q = Abre(GravaImportacao_sql::Q_Categoria, {{"CATEGORIA", Chave(categoria)}});
    Categoria c;
    // A missing category is not an error here. GravaImportacao goes on with existe false, and
    // ValidaAntes raises the message that fits the window.
    if (q->IsEmpty()) return c;
    c.existe = true;
    c.devolucao = static_cast<int>(Inteiro(q->FieldByName("DEVOLUCAO")));
    c.complemento = static_cast<int>(Inteiro(q->FieldByName("NOTA_COMPLEMENTO")));
    c.interestadual = static_cast<int>(Inteiro(q->FieldByName("PERMITIR_TRANSP_INTERESTADUAL")));
    c.relacionar = static_cast<int>(Inteiro(q->FieldByName("RELACIONAR_DOCUMENTOS")));
    c.frete = static_cast<int>(Inteiro(q->FieldByName("EH_FRETE")));
    if (!q->FieldByName("EMPENHO_FRETE")->IsNull()) c.empenhoFrete = q->FieldByName("EMPENHO_FRETE")->AsInteger();
    if (!q->FieldByName("OBJETO_CUSTO_FRETE")->IsNull())
        c.objetoCustoFrete = q->FieldByName("OBJETO_CUSTO_FRETE")->AsInteger();
    c.imprimeDevolucao = static_cast<int>(Inteiro(q->FieldByName("IMPRIME_NOTA_DEVOLUCAO")));
    c.obrigaOrdem = static_cast<int>(Inteiro(q->FieldByName("OBRIGATORIO_ORDEM_COMPRA")));
    VinculosCategoria& v = c.vinculos;
    // The order of these assignments settles which link wins. A bulletin shuts out the contract,
    // and a cattle order then shuts out the bulletin without giving the contract back: with all
    // three flags at 1 only ordemCompraGado is left true. With contract and cattle order alone,
    // both stay true and both are demanded.
    v.boletimOcorrencia = Inteiro(q->FieldByName("SOLICITAR_BOLETIM_OCORRENCIA")) == 1;
    v.contratoDespesa = !v.boletimOcorrencia && Inteiro(q->FieldByName("CONTRATO_DESPESA")) == 1;
    if (Inteiro(q->FieldByName("EXIGE_ORDEM_COMPRA_ANIMAIS")) == 1) {
        v.ordemCompraGado = true;
        v.boletimOcorrencia = false;
    }
    return c;
}

db::Database& Conexao() {
    // A query made just for this gives the application's database. The reference returned is used
    // after that query is gone, so it must be to the database the query points at, not to
    // something the query owns.
    auto q = NovaQuery();
    db::Database* d = q->Database();
    if (!d) throw core::Exception("Database not assigned: " + q->DatabaseName());
    return *d;
}

// A check that refused: the older window shows it in a box and stops silently.
class ERecusa : public core::Exception {
public:
    using core::Exception::Exception;
};
// Does not return. The distinct type lets GravaImportacao tell a refusal, whose text is meant for
// the clerk, from a failure such as a database error; raising a plain core::Exception instead
// would send the text down the other handler.
void Recusa(const std::string& mensagem) { throw ERecusa(mensagem); }

// Whole units with halves to even, as the older window compares its totals.
std::int64_t Unidades(Currency c) {
    // Division cuts toward zero, so the remainder carries the sign and its size is compared with
    // half a unit. 2.5 gives 2 and 3.5 gives 4; -2.6 has quotient -2 and remainder -0.6, and moves
    // away from zero to -3.
    const std::int64_t r = c.Raw(), q = r / Currency::Scale, resto = r % Currency::Scale;
    const std::int64_t dobro = 2 * (resto < 0 ? -resto : resto);
    if (dobro < Currency::Scale || (dobro == Currency::Scale && q % 2 == 0)) return q;
    return r < 0 ? q - 1 : q + 1;
}

// The header's amounts, as the document states them.
struct Valores {
    Currency total, produtos, descontos, despesas, ipi, frete, substituicao, servico;
    Currency pesoBruto, pesoLiquido;
    std::string especieVolumes;
};
Valores ValoresDocumento(const DocumentoFornecedor& d) {
    Valores v;
    // An NF-e fills the service value with its products total as well; InsereCabecalho later keeps
    // one of the two and writes 0 in the other.
    if (d.especie == Especie::NFe) {
        v.total = d.total.Moeda();
        v.produtos = d.produtos.Moeda();
        v.descontos = d.descontos.Moeda();
        v.despesas = d.outras.Moeda();
        v.ipi = d.ipi.Moeda();
        v.frete = d.frete.Moeda();
        v.substituicao = d.substituicao.Moeda();
        v.servico = v.produtos;
    } else {
        // A CT-e has a single amount, the value of the service rendered, and it stands for total,
        // products and service alike. Discounts, expenses, IPI, freight and ST stay at 0.
        v.total = v.produtos = v.servico = d.valorPrestacao.Moeda();
    }
    // Weights are summed over the volumes, while the kind is the first one that is not empty:
    // volumes "", "CX" and "PC" give "CX". InsereCabecalho replaces all three for the older
    // window.
    for (const Volume& vol : d.volumes) {
        v.pesoBruto += vol.pesoBruto.Moeda();
        v.pesoLiquido += vol.pesoLiquido.Moeda();
        if (v.especieVolumes.empty()) v.especieVolumes = vol.especie;
    }
    return v;
}

// The oldest window asks for the PARA codes field by field: the first field any row lacks.
void ValidaParaAntiga(const std::vector<LinhaImportacao>& linhas) {
    using Campo = std::string LinhaImportacao::*;
    // Fields are the outer loop and rows the inner, so the message follows this list and not the
    // grid. If row 1 lacks its CFOP and row 2 its product, the product is reported first.
    const std::pair<Campo, const char*> campos[] = {
        {&LinhaImportacao::produtoPara, " - Existe campo Para do produto que deve ser informado."},
        {&LinhaImportacao::cfopPara, " - Existe campo Para do CFOP que deve ser informado."},
        {&LinhaImportacao::icmsPara, " - Existe campo Para do ICMS que deve ser informado."},
        {&LinhaImportacao::ipiPara, " - Existe campo Para do IPI que deve ser informado."},
        {&LinhaImportacao::cofinsPara, " - Existe campo Para do Pis/Cofins que deve ser informado."}};
    for (const auto& [campo, mensagem] : campos)
        for (const LinhaImportacao& l : linhas)
            if (Vazio(l.*campo)) Recusa(mensagem);
}

// The checks of the grid rows: the PARA codes of every unmarked row, then its nature.
void ValidaLinhas(const DadosImportacao& dados, const Categoria& cat) {
    if (dados.geracaoAntiga) return ValidaParaAntiga(dados.linhas);
    // Pointers are sorted, not the rows, because the data is const and the grid's own order must
    // survive for the steps that take its first or last row.
    std::vector<const LinhaImportacao*> ordem;
    for (const LinhaImportacao& l : dados.linhas) ordem.push_back(&l);
    std::stable_sort(ordem.begin(), ordem.end(), [](const LinhaImportacao* a, const LinhaImportacao* b) {
        // Materials compare as text, so "10" comes before "9". The same order is used by
        // AgrupaItens, so the first refusal falls on the row the save would reach first; within a
        // material the unmarked rows come before the marked.
        if (a->produtoPara != b->produtoPara) return a->produtoPara < b->produtoPara;
        return !a->agruparMaterial && b->agruparMaterial;
    });
    // Worked out once, because it depends on the category and the issuer's state, not on the row.
    const bool excecao = ExcecaoInterestadual(dados.categoria, cat.interestadual == 1, dados.emitente.uf);
    for (const LinhaImportacao* l : ordem) {
        // A marked row too must name the remittance it returns.
        if (l->agruparMaterial) {
            if (dados.apontaRemessa && l->sequencialNotaSaida == 0)
                Recusa(" - Existe campo Nota Remessa que deve ser informado.");
            // A marked row skips the PARA checks because AgrupaItens takes the tax codes of an
            // item from its unmarked rows and only quantities, units and warehouse from the marked
            // one.
            continue;
        }
        if (Vazio(l->produtoPara)) Recusa(" - Existe campo Para do produto que deve ser informado.");
        if (Vazio(l->cfopPara)) Recusa(" - Existe campo Para do CFOP que deve ser informado.");
        if (Vazio(l->icmsPara)) Recusa(" - Existe campo Para do ICMS que deve ser informado.");
        if (Vazio(l->ipiPara)) Recusa(" - Existe campo Para do IPI que deve ser informado.");
        if (Vazio(l->cofinsPara)) Recusa(" - Existe campo Para do Pis/Cofins que deve ser informado.");
        // Both validators answer with the message, or with an empty text when the CFOP fits. They
        // run after the blank checks, so they receive a cell that holds something.
        const std::string cfop = dados.geracaoAnterior ? ValidaCfopParaAnterior(*l)
                                                       : ValidaCfopPara(dados.especie, *l, dados.emitente.uf,
                                                                        dados.ufEmpresa, excecao);
        if (!cfop.empty()) Recusa(cfop);
        // Only the older window tests the length, on the trimmed text: " 110 " counts as three
        // characters and is refused.
        if (dados.geracaoAnterior && core::Trim(l->cfopPara).size() < 4)
            Recusa(" - O Campo CFOP Para " + l->cfopPara + " não pode ser menor que 4 dígitos.");
        if (dados.apontaRemessa && l->sequencialNotaSaida == 0)
            Recusa(" - Existe campo Nota Remessa que deve ser informado.");
    }
}

// The older window walks the rows in material order: a direct-application row opens a run of
// the rows of its material that follow it, whose net values (no ST) must make, in whole units,
// what the distribution spreads on that material.
void ValidaDistribuicaoAnterior(const DadosImportacao& dados) {
    std::vector<const LinhaImportacao*> ordem;
    for (const LinhaImportacao& l : dados.linhas) ordem.push_back(&l);
    std::stable_sort(ordem.begin(), ordem.end(), [](const LinhaImportacao* a, const LinhaImportacao* b) {
        if (a->produtoPara != b->produtoPara) return a->produtoPara < b->produtoPara;
        return !a->agruparMaterial && b->agruparMaterial;
    });
    // No increment in the loop's head: a row that opens no run moves i by one, and a run moves it
    // past its last row. Rows of the material that stand before the first direct-application row
    // are not counted: net values 5, 20 and 30 with only the second row direct add up to 50.
    for (std::size_t i = 0; i < ordem.size();) {
        if (ordem[i]->aplicacaoDireta != 1) {
            ++i;
            continue;
        }
        const std::string m = ordem[i]->produtoPara;
        Currency itens, distribuido;
        for (; i < ordem.size() && ordem[i]->produtoPara == m; ++i) itens += ordem[i]->produtoValorLiquido;
        for (const DistribuicaoCusto& d : dados.distribuicao)
            if (d.produtoPara == m) distribuido += d.valor;
        // Whole units leave room for cents: items of 100.40 against a distribution of 100.00 pass
        // as 100 and 100, while 100.60 becomes 101 and is refused.
        if (Unidades(itens) != Unidades(distribuido))
            Recusa("Valor da Distribuição Financeira não confere com os itens da nota. Item:" + m);
    }
}

// Each direct-application material's items against what its distribution spreads.
void ValidaDistribuicao(const DadosImportacao& dados) {
    if (dados.geracaoAnterior) return ValidaDistribuicaoAnterior(dados);
    // Each material is listed once, in the order the grid first shows it as direct application.
    // Without the search a material on two such rows would be summed and compared twice.
    std::vector<std::string> materiais;
    for (const LinhaImportacao& l : dados.linhas)
        if (l.aplicacaoDireta == 1 && std::find(materiais.begin(), materiais.end(), l.produtoPara) == materiais.end())
            materiais.push_back(l.produtoPara);
    for (const std::string& m : materiais) {
        Currency itens, distribuido;
        // One direct-application row is enough to bring in all the rows of its material, direct or
        // not, each with its ST. A material with rows of 90.00 plus ST 10.00 and 50.00 plus no ST
        // needs a distribution of exactly 150.00; nothing is rounded here.
        for (const LinhaImportacao& l : dados.linhas)
            if (l.produtoPara == m) itens += l.produtoValorLiquido + l.valorIcmsST;
        for (const DistribuicaoCusto& d : dados.distribuicao)
            if (d.produtoPara == m) distribuido += d.valor;
        if (itens != distribuido)
            Recusa(" - Valor da Distribuição Financeira " + distribuido.ToString() +
                   " não confere com os itens da nota. Item:" + m + " = " + itens.ToString());
    }
}

// Who the invoice is of: a customer for a return, else a supplier; active either way.
struct Emissor {
    // ResolveEmitente fills one and leaves the other at 0, which the header insert stores as null.
    std::int64_t fornecedor = 0, cliente = 0;
};
Emissor ResolveEmitente(const DadosImportacao& dados, const Categoria& cat) {
    Emissor p;
    const std::int64_t entidade = dados.emitente.idEntidade;
    // The category decides, not the document: the same entity may be registered as customer and as
    // supplier, and a return must be tied to the customer record.
    if (cat.devolucao == 1) {
        auto q = Abre(GravaImportacao_sql::Q_Cliente, {{"ID_ENTIDADE", Chave(entidade)}});
        if (q->IsEmpty()) Recusa(" - Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.");
        p.cliente = Inteiro(q->Fields(0));
    } else {
        auto q = Abre(GravaImportacao_sql::Q_Fornecedor, {{"ID_ENTIDADE", Chave(entidade)}});
        if (q->IsEmpty()) Recusa(" - Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor.");
        p.fornecedor = Inteiro(q->Fields(0));
    }
    // Asked last, so an entity that lacks the needed registration hears that first. The check goes
    // by entity, which covers customers and suppliers alike.
    if (EntidadeAtiva(entidade) == 0)
        Recusa(dados.geracaoAntiga     ? kFornecedorInativado
               : dados.geracaoAnterior ? kFornecedorInativoDialogo
                                       : " - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                                         "Cadastro de Entidades!");
    return p;
}

// Every title's supplier must be active, whichever row it is on.
void ValidaFornecedoresTitulos(const DadosImportacao& dados) {
    for (const TituloImportacao& t : dados.titulos) {
        // The title names a supplier's code while activity is kept by entity, hence this lookup. A
        // code with no supplier behind it is refused with the same message as an inactive one.
        auto q = Abre(GravaImportacao_sql::Q_EntidadeFornecedor, {{"CODIGO_FORNECEDOR", Chave(t.fornecedor)}});
        if (q->IsEmpty() || EntidadeAtiva(Inteiro(q->Fields(0))) == 0)
            Recusa(dados.geracaoAnterior && !dados.geracaoAntiga ? kFornecedorInativoDialogo : kFornecedorInativado);
    }
}

// A freight category puts the whole net value of the items on its account and cost object,
// in one distribution row tied to the first item.
void DistribuiCustoFrete(DadosImportacao& dados, const Categoria& cat) {
    // The row is added beside whatever the distribution already holds. It runs after
    // DistribuiCustoOrdemCompra, which does its work only while the list is empty.
    if (cat.frete != 1 || dados.linhas.empty()) return;
    Currency total;
    for (const LinhaImportacao& l : dados.linhas) total += l.produtoValorLiquido;
    const LinhaImportacao& primeira = dados.linhas.front();
    DistribuicaoCusto d;
    d.idItem = primeira.idItem;
    d.produtoPara = primeira.produtoPara;
    d.codigoAlmoxarifado = primeira.codigoAlmoxarifado;
    // Without an account the text stays empty, and InsereObjetosCusto turns the empty text into a
    // null account.
    if (cat.empenhoFrete) d.codigoContaContabil = std::to_string(*cat.empenhoFrete);
    d.codigoObjetoCusto = cat.objetoCustoFrete;
    d.valor = R2(total);
    dados.distribuicao.push_back(std::move(d));
}

// The linked orders' split of every direct-application row's material, when nobody split
// anything by hand: a single row typed anywhere keeps every item as it is.
void DistribuiCustoOrdemCompra(DadosImportacao& dados, bool impostos) {
    // The list must be tested before the silent and freight rows are added, for either of them
    // would count as a split made by hand and keep the orders' split from being worked out.
    if (!dados.distribuicao.empty()) return;
    dados.distribuicao = DistribuicaoDosItens(dados.linhas, dados.ordensCompra, impostos);
}

// Unseen, the first item is charged whole to the account and cost object the caller set.
void CopiaDistribuicaoCusto(DadosImportacao& dados) {
    if (!dados.silenciosa || dados.linhas.empty()) return;
    const LinhaImportacao& primeira = dados.linhas.front();
    DistribuicaoCusto d;
    d.idItem = primeira.idItem;
    d.produtoPara = primeira.produtoPara;
    d.codigoAlmoxarifado = primeira.codigoAlmoxarifado;
    // An account of 0 and a cost object of 0 or less mean the caller set none, and the fields are
    // left unset instead of pointing at a record 0.
    if (dados.contaSilenciosa != 0) d.codigoContaContabil = std::to_string(dados.contaSilenciosa);
    if (dados.objetoCustoSilencioso > 0) d.codigoObjetoCusto = dados.objetoCustoSilencioso;
    d.valor = R2(primeira.produtoValor);
    dados.distribuicao.push_back(std::move(d));
}

// R(x × parte / total) to cents, halves to even, without an inexact share in between.
Currency Proporcao(Currency x, Currency parte, Currency total) {
    // Amounts are held in ten-thousandths, so dividing by a hundred times the total gives whole
    // cents. 10.00 × 1.00 / 3.00 is 100000 × 10000 over 3000000, which is 333 cents with a
    // remainder below half, so 3.33. The product of two amounts can pass 64 bits, hence the
    // 128-bit integers. The total must not be zero: DistribuicaoDasOrdens returns before that, and
    // InsereItens passes 100.
    const __int128 num = static_cast<__int128>(x.Raw()) * parte.Raw();
    const __int128 den = static_cast<__int128>(total.Raw()) * 100;
    __int128 q = num / den;
    const __int128 r = num % den;
    // The quotient was cut toward zero, so a correction moves one cent away from zero, by the
    // signs of both parts. An exact half moves only an odd quotient: half of 0.25 stays at 0.12,
    // half of 0.27 goes from 13 to 14 cents.
    if (r != 0) {
        const __int128 resto = r < 0 ? -r : r, divisor = den < 0 ? -den : den;
        if (2 * resto > divisor || (2 * resto == divisor && q % 2 != 0)) q += ((num < 0) != (den < 0)) ? -1 : 1;
    }
    return Currency::FromRaw(static_cast<std::int64_t>(q * 100));
}

// The checks that need nothing written: each raises its message as it is.
void ValidaAntes(const DadosImportacao& dados, const Categoria& cat) {
    // Read once, so a save that crosses midnight compares both dates with the same day.
    const double hoje = Dia(core::Date());
    // Must stay ahead of the other date checks, which read the entry date without asking whether
    // it is there. InsereCabecalho and GravaTitulos rely on this check too.
    if (!dados.dataEntrada)
        Recusa(dados.geracaoAnterior ? " - Operação não realizada! Data Entrada deve ser informada"
                                     : " - Operação não realizada! Data Entrada deve ser informada.");
    if (Dia(*dados.dataEntrada) > hoje)
        Recusa(" - Operação não realizada! Data Entrada não pode ser superior a data atual.");
    if (!dados.dataEmissao || Dia(*dados.dataEmissao) > hoje)
        Recusa(" - Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não "
               "informada.");
    // A category of 0 means none was chosen, and gets its own message before the one for a number
    // that is not registered.
    if (dados.categoria == 0) Recusa(" - Operação não realizada! Categoria de Entrada deve ser informada.");
    if (!cat.existe)
        Recusa(dados.geracaoAnterior ? " - Categoria de entrada não cadastrada" : "Categoria de entrada não cadastrada");
    // The order is demanded only where the window shows the field, and a memo holding nothing but
    // blank lines counts as empty.
    if (dados.ordemCompraVisivel && cat.obrigaOrdem == 1 &&
        std::none_of(dados.ordensCompra.begin(), dados.ordensCompra.end(),
                     [](const std::string& l) { return !Vazio(l); }))
        Recusa(
            " - Operação não realizada! Ordem de Compra deve ser preenchida, pois na Categoria Informada é "
            "Obrigatório.");
    // These links come from LeCategoria with their precedence already settled, so at most the
    // contract and the cattle order are demanded together.
    const VinculosCategoria& v = cat.vinculos;
    if (v.contratoDespesa && dados.contrato <= 0)
        Recusa(
            " - Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria Informada é "
            "Obrigatório.");
    // An instalment without a due date falls due before any entry.
    if (v.contratoDespesa && (!dados.vencimentoParcela || Dia(*dados.vencimentoParcela) < Dia(*dados.dataEntrada)))
        Recusa(
            " - Operação não realizada! A data de entrada da nota não pode ser maior que a data de vencimento da "
            "parcela do título do contrato!");
    if (v.ordemCompraGado && dados.ordensCompraGado.empty())
        Recusa(
            " - Operação não realizada! Uma Ordem de Compra de Animais deve ser informada, pois na Categoria "
            "Informada é Obrigatório.");
    if (v.boletimOcorrencia && dados.boletinsOcorrencia.empty())
        Recusa(
            " - Operação não realizada! Um Boletim de Ocorrência deve ser informado, pois na Categoria Informada é "
            "Obrigatório.");
}

// The checks of the rows, titles and distribution: before the transaction, or inside it for
// the older window.
void ValidaConteudo(const DadosImportacao& dados, const DocumentoFornecedor& doc, const Categoria& cat) {
    // The oldest window does not ask about a title of another supplier.
    if (!dados.geracaoAntiga && !dados.titulos.empty() && dados.titulos.back().fornecedor != dados.emitente.codigoFornecedor &&
        !(dados.confirma && dados.confirma(kFornecedorTituloDiferente)))
        Recusa(" - Operação não realizada!");
    // Rows are checked before totals, so a missing code is reported ahead of a sum that does not
    // match.
    ValidaLinhas(dados, cat);
    // The oldest window has no distribution: the save splits the items by their orders.
    if (!dados.geracaoAntiga) ValidaDistribuicao(dados);
    // The oldest window compares its titles with its items itself, before the save.
    if (!dados.titulos.empty() && !dados.geracaoAntiga) {
        // A title without a value adds nothing to the sum. Three titles of 33.33 against a
        // document of 100.00 are refused by the newest window, 99.99 not being 100.00, and
        // accepted by the older one, which sees 100 on both sides.
        Currency soma;
        for (const TituloImportacao& t : dados.titulos)
            if (t.valor) soma += *t.valor;
        const Currency total = ValoresDocumento(doc).total;
        if (dados.geracaoAnterior ? Unidades(soma) != Unidades(total) : R2(soma) != R2(total))
            Recusa(dados.geracaoAnterior ? " - Valor dos Títulos não confere com os itens da nota."
                                         : "Valor dos Títulos não confere com os itens da nota.");
    }
    ValidaFornecedoresTitulos(dados);
}

std::int64_t Busca(const std::vector<std::string>& texto, const std::vector<Bind>& binds) {
    auto q = Abre(texto, binds);
    // The answer is the first column of the first row; no row and a null column both give 0, which
    // callers treat as not found.
    return q->IsEmpty() ? 0 : Inteiro(q->Fields(0));
}

std::int64_t InsereCabecalho(const DadosImportacao& dados, const DocumentoFornecedor& doc, const Emissor& parte,
                             const Categoria& cat) {
    // The number is drawn before the insert because the function returns it, and the items, links
    // and titles written afterwards are all tied to it.
    const std::int64_t seq = ProximaSequencia("KORVA_MAT.SQ_NOTA_ENTRADA");
    Valores v = ValoresDocumento(doc);
    // The older window takes the weights and kind of the last volume, a CT-e none.
    if (dados.geracaoAnterior) {
        // The sums made by ValoresDocumento are dropped: volumes of 10 and 4 kg give 4 here and 14
        // in the newest window. With no volumes the weights stay 0 and the kind empty.
        v.pesoBruto = v.pesoLiquido = Currency();
        v.especieVolumes.clear();
        if (doc.especie == Especie::NFe && !doc.volumes.empty()) {
            v.pesoBruto = doc.volumes.back().pesoBruto.Moeda();
            v.pesoLiquido = doc.volumes.back().pesoLiquido.Moeda();
            v.especieVolumes = doc.volumes.back().especie;
        }
    }
    // The older window writes the service value of a CT-e whatever the category says.
    const bool servico = dados.geracaoAnterior ? doc.especie == Especie::CTe : dados.categoriaServico;
    // A document that states no model gets the usual one of its type, 55 for an NF-e and 57 for a
    // CT-e, and the kind below is then derived from that model.
    const std::string modelo = doc.modelo.empty() ? (doc.especie == Especie::NFe ? "55" : "57") : doc.modelo;
    const std::string especie = (modelo == "55") ? "NFe" : (modelo == "57") ? "CTe" : "NF";
    // A CT-e is written as "C" whatever else it holds. An NF-e is "C" for freight modality "0"
    // only; any other modality, an absent one included, gives "F".
    const std::string tipoFrete = doc.especie == Especie::CTe || doc.modalidadeFrete == "0" ? "C" : "F";
    // Null comes out both for an absent code, where the query is spared, and for a code the city
    // table does not hold. The invoice is written either way, with that end of the route empty.
    auto cidade = [](const std::string& ibge) {
        const std::int64_t n = Numero(ibge);
        return n == 0 ? db::Value() : ChaveOuNulo(Busca(GravaImportacao_sql::Q_Cidade, {{"CODIGO_IBGE", Chave(n)}}));
    };
    const std::int64_t idModelo = Busca(GravaImportacao_sql::Q_ModeloDocumento, {{"CODIGO", Texto(modelo)}});
    // Energy, gas and water bills carry the company's connection type and voltage group.
    db::Value ligacao, tensao;
    // Both values stay null for other models, for an unregistered model and when the company has
    // no row of its own.
    if (idModelo != 0 && (modelo == "06" || modelo == "28" || modelo == "29")) {
        auto q = Abre(GravaImportacao_sql::Q_LigacaoTensao, {{"CODIGO_EMPRESA", Chave(dados.empresa)}});
        if (!q->IsEmpty()) {
            ligacao = q->FieldByName("CODIGO_TIPO_LIGACAO")->Value();
            tensao = q->FieldByName("CODIGO_GRUPO_TENSAO")->Value();
        }
    }
    // The contract and its due date are stored only when the category asks for a contract. One
    // left in the window's data after a change of category is not written.
    const bool contrato = cat.vinculos.contratoDespesa;
    // The goods amount goes to one column and 0 to the other: an NF-e with products of 150.00
    // under a service category writes TOTAL_PRODUTOS 0 and VALOR_SERVICO 150.00. Dates go as whole
    // days, and the supplier or the customer is null by the side ResolveEmitente chose.
    Executa(GravaImportacao_sql::InsereNota,
            {{"SEQUENCIAL_NOTA_ENTRADA", Chave(seq)},
             {"CODIGO_FORNECEDOR", ChaveOuNulo(parte.fornecedor)},
             {"CODIGO_CLIENTE", ChaveOuNulo(parte.cliente)},
             {"CODIGO_EMPRESA", Chave(dados.empresa)},
             {"NOTA_ENTRADA", Chave(Numero(doc.numero))},
             {"SERIE", Texto(doc.serie)},
             {"ESPECIE", Texto(especie)},
             {"DATA_EMISSAO", db::Value(Dia(*dados.dataEmissao)), db::FieldType::DateTime},
             {"DATA_ENTRADA", db::Value(Dia(*dados.dataEntrada)), db::FieldType::DateTime},
             {"DESPESAS_ACESSORIAS", Moeda(v.despesas)},
             {"VALOR_TOTAL", Moeda(v.total)},
             {"DESCONTOS", Moeda(v.descontos)},
             {"TOTAL_PRODUTOS", Moeda(servico ? Currency() : v.produtos)},
             {"SENHA", Chave(ProximaSequencia("KORVA_MAT.SQ_SENHA_NOTA"))},
             {"VALOR_IPI", Moeda(v.ipi)},
             {"FRETE", Moeda(v.frete)},
             {"SEQUENCIAL_CATEGORIA_ENTRADA", Chave(dados.categoria)},
             {"TIPO_FRETE", Texto(tipoFrete)},
             {"PESO_BRUTO", Moeda(v.pesoBruto)},
             {"PESO_LIQUIDO", Moeda(v.pesoLiquido)},
             {"ESPECIE_VOLUMES", Texto(v.especieVolumes), db::FieldType::String},
             {"SUBSTITUICAO_ICMS", Moeda(v.substituicao)},
             {"VALOR_SERVICO", Moeda(servico ? v.servico : Currency())},
             {"PLACA_VEICULO", Texto(doc.placa), db::FieldType::String},
             {"CHAVE_ACESSO_NFE", Texto(doc.chave)},
             {"UF_PLACA", Texto(doc.ufTransportadora), db::FieldType::String},
             {"ID_MODELO_DOCUMENTO_EFD", Chave(idModelo)},
             {"ORIGEM_FRETE", cidade(doc.municipioInicio)},
             {"DESTINO_FRETE", cidade(doc.municipioFim)},
             {"ID_MODALIDADE_TRANSPORTE", ChaveOuNulo(dados.idModalidadeTransporte)},
             {"ID_ENTIDADE", Chave(dados.emitente.idEntidade)},
             {"ID_CONTRATO", contrato ? Chave(dados.contrato) : db::Value(), db::FieldType::Integer},
             {"VENCIMENTO_PARCELA",
              contrato && dados.vencimentoParcela ? db::Value(Dia(*dados.vencimentoParcela)) : db::Value(),
              db::FieldType::DateTime},
             {"CODIGO_TIPO_LIGACAO", ligacao, db::FieldType::Integer},
             {"CODIGO_GRUPO_TENSAO", tensao, db::FieldType::Integer}});
    return seq;
}

// The cattle purchase orders the invoice pays.
void VinculaOrdensCompraGado(const DadosImportacao& dados, const Categoria& cat, std::int64_t seq) {
    // Orders left in the data are ignored when the category does not use them.
    if (!cat.vinculos.ordemCompraGado) return;
    try {
        for (std::int64_t ordem : dados.ordensCompraGado)
            Executa(GravaImportacao_sql::InsereOrdemCompraGado,
                    {{"ID", Chave(ProximaSequencia("KORVA_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO"))},
                     {"SEQUENCIAL_NOTA_ENTRADA", Chave(seq)},
                     {"ID_ORDEM_COMPRA_GADO", Chave(ordem)}});
    } catch (const std::exception& e) {
        // The new exception is not an ERecusa, so a failed link is handled as an error by
        // GravaImportacao and not as a refusal, in whatever window.
        throw core::Exception(
            std::string(" - Operação não realizada! Problemas ao adicionar o Ordem de Compra de Animais!") + e.what());
    }
}

// The return bulletins the invoice takes in; one of an order paid by card makes the return a
// refund.
bool VinculaBoletins(const DadosImportacao& dados, const Categoria& cat, std::int64_t seq) {
    // The answer is whether the return became a refund, so a category without bulletins says no,
    // as does one whose financial rule is off or has no card order.
    if (!cat.vinculos.boletimOcorrencia || dados.boletinsOcorrencia.empty()) return false;
    const db::Value imprime = Chave(cat.imprimeDevolucao);
    // A failure here rolls the whole save back, the bulletins' links with it.
    try {
        for (std::int64_t bo : dados.boletinsOcorrencia)
            Executa(GravaImportacao_sql::VinculaBoletim, {{"SEQUENCIAL_NOTA_ENTRADA", Chave(seq)},
                                                          {"IMPRIME_NOTA_DEVOLUCAO", imprime},
                                                          {"ID_BOLETIM_OCORRENCIA_DEV", Chave(bo)}});
        // The card question is asked by the invoice's number, so the bulletins have to be linked
        // to it first. With the financial rule off it is not asked at all, and the refund rule
        // stays unwritten.
        if (!dados.regraFinanceira || !TBoletinsNota::PossuiBOPedidoCartao(seq)) return false;
        Executa(GravaImportacao_sql::RegraReembolso, {{"SEQUENCIAL_NOTA_ENTRADA", Chave(seq)}});
        return true;
    } catch (const std::exception& e) {
        throw core::Exception(std::string(" - Operação não realizada! Problemas ao adicionar o B.O.!") + e.what());
    }
}

// The orders the invoice delivers, each once however often the memo names it.
void EntregaOrdensCompra(const DadosImportacao& dados, std::int64_t seq) {
    std::set<std::pair<std::int64_t, std::int64_t>> vistas;
    for (const std::string& l : dados.ordensCompra) {
        // A memo line that holds no order reference gives nothing and is passed over, so free text
        // among the orders does not stop the save. The year and number pair is the identity: two
        // lines naming the same order in different words deliver it once.
        const auto ref = ReferenciaOrdemCompra(l);
        if (!ref || !vistas.insert(*ref).second) continue;
        auto q = Abre(GravaImportacao_sql::Q_OrdemEntregue,
                      {{"ANO_ORDEM_COMPRA", Chave(ref->first)}, {"NUMERO_ORDEM_COMPRA", Chave(ref->second)}});
        // An order the lookup does not return is skipped without a message; the rest of the list
        // goes on.
        if (q->IsEmpty()) continue;
        Executa(GravaImportacao_sql::EntregaOrdemCompra,
                {{"SEQUENCIAL_NOTA_ENTRADA", Chave(seq)},
                 {"ANO_ORDEM_COMPRA", Chave(ref->first)},
                 {"NUMERO_ORDEM_COMPRA", Chave(ref->second)},
                 {"DATA_ENTRADA", db::Value(Dia(*dados.dataEntrada)), db::FieldType::DateTime}});
    }
}

// The supplier's code of each mapped material, as the XML wrote it.
void AprendeProdutos(const std::vector<LinhaImportacao>& linhas, std::int64_t fornecedor) {
    for (const LinhaImportacao& l : linhas) {
        const std::string de = core::Trim(l.produtoDe);
        const std::int64_t material = Numero(l.produtoPara);
        // Both ends of the link are needed: a row whose document gave no product code, or whose
        // PARA holds no number, teaches nothing.
        if (de.empty() || material == 0) continue;
        // Runs before the link of this material is looked up, so the supplier's code is released
        // by another material before it is written here.
        Executa(GravaImportacao_sql::ExcluiCodigoOutroMaterial, {{"CODIGO_FORNECEDOR", Chave(fornecedor)},
                                                                 {"CODIGO_MATERIAL_FORNECEDOR", Texto(de)},
                                                                 {"CODIGO_MATERIAL", Chave(material)}});
        auto q = Abre(GravaImportacao_sql::Q_LinkMaterial,
                      {{"CODIGO_FORNECEDOR", Chave(fornecedor)}, {"CODIGO_MATERIAL", Chave(material)}});
        if (!q->IsEmpty()) {
            // The old code goes into the update's condition together with supplier and material,
            // so the link just read is the one named. When the text is the same nothing is
            // written.
            const std::string antigo = q->Fields(0)->AsString();
            if (antigo != de)
                Executa(GravaImportacao_sql::AtualizaLinkMaterial, {{"CODIGO_NOVO", Texto(de)},
                                                                    {"CODIGO_FORNECEDOR", Chave(fornecedor)},
                                                                    {"CODIGO_MATERIAL", Chave(material)},
                                                                    {"CODIGO_ANTIGO", Texto(antigo)}});
            continue;
        }
        Executa(GravaImportacao_sql::InsereLinkMaterial,
                {{"SEQUENCIAL", Chave(ProximaSequencia("KORVA_MAT.SQ_MATERIAL_FORNECEDOR"))},
                 {"CODIGO_FORNECEDOR", Chave(fornecedor)},
                 {"DESCRICAO", Texto(l.descricaoProdutoPara), db::FieldType::String},
                 {"CODIGO_MATERIAL_FORNECEDOR", Texto(de)},
                 {"CODIGO_MATERIAL", Chave(material)}});
    }
}

// The oldest window's links: found through the issuer's CNPJ, kept as the digits of the
// supplier's code, and made for every row, a CT-e component without code as well. A stored
// code that differs, as text, from the XML's is written again.
void AprendeProdutosAntiga(const std::vector<LinhaImportacao>& linhas, std::int64_t fornecedor,
                           const std::string& cnpjEmitente) {
    for (const LinhaImportacao& l : linhas) {
        const std::int64_t material = Numero(l.produtoPara);
        // Only the material is required here, unlike AprendeProdutos: an empty supplier code is
        // still linked. The comparison below takes the text untrimmed, so a difference of spaces
        // alone also rewrites it.
        if (material == 0) continue;
        auto q = Abre(GravaImportacao_sql::q_buscaMaterialFornecedor,
                      {{"CODIGO_MATERIAL", Chave(material)}, {"CGC", Texto(cnpjEmitente), db::FieldType::String}});
        if (!q->IsEmpty()) {
            if (q->FieldByName("CODIGO_MATERIAL_FORNECEDOR")->AsString() != l.produtoDe)
                Executa(GravaImportacao_sql::Q_AlteraMatFornec,
                        {{"CODIGO_MATERIAL_FORNECEDOR", Texto(l.produtoDe), db::FieldType::String},
                         {"SEQUENCIAL", Chave(Inteiro(q->FieldByName("SEQUENCIAL_MATERIAL_FORNECEDOR")))}});
            continue;
        }
        Executa(GravaImportacao_sql::Q_InsereMatFornec,
                {{"SEQUENCIAL", Chave(ProximaSequencia("KORVA_MAT.SQ_MATERIAL_FORNECEDOR"))},
                 {"CODIGO_FORNECEDOR", Chave(fornecedor)},
                 {"DESCRICAO", Texto(l.descricaoProdutoPara), db::FieldType::String},
                 {"CODIGO_MATERIAL_FORNECEDOR", Texto(l.produtoDe), db::FieldType::String},
                 {"CODIGO_MATERIAL", Chave(material)}});
    }
}

void AprendeCodigo(const std::vector<std::string>& consulta, const std::vector<std::string>& atualiza,
                   const std::vector<std::string>& insere, const char* sequencia, std::int64_t categoria,
                   const db::Value& de, const db::Value& para) {
    const std::vector<Bind> chave{{"CATEGORIA", Chave(categoria)}, {"DE", de}};
    // The query must answer a row with TOTAL even when nothing matches, as a count does, since no
    // emptiness test comes before the read. The function runs row after row, so when two rows map
    // the same code to different ones, the second finds the first's record, updates it, and the
    // last row wins.
    if (Abre(consulta, chave)->FieldByName("TOTAL")->AsInteger() > 0) {
        Executa(atualiza, {{"CATEGORIA", Chave(categoria)}, {"DE", de}, {"PARA", para, db::FieldType::String}});
    } else {
        Executa(insere, {{"ID", Chave(ProximaSequencia(sequencia))},
                         {"CATEGORIA", Chave(categoria)},
                         {"DE", de},
                         {"PARA", para, db::FieldType::String}});
    }
}

// The unit factors and, for every unmarked row, what the category maps the supplier's codes to.
void AprendeConversoesECodigos(const std::vector<LinhaImportacao>& linhas, std::int64_t categoria, bool anterior) {
    // The grid rows are walked, not the grouped items, since two rows of one item may carry
    // different supplier units and codes and each has something to teach.
    for (const LinhaImportacao& l : linhas) {
        // The older window keeps the unit as typed and creates a conversion it lacks.
        const std::string unidade =
            anterior ? core::Trim(l.unidadeMedida) : core::UpperCase(core::Trim(l.unidadeMedida));
        const std::int64_t material = Numero(l.produtoPara);
        // A row without a unit has no conversion to check or to learn; its tax codes below are
        // still learned.
        if (!unidade.empty()) {
            auto q = Abre(GravaImportacao_sql::Q_Conversao,
                          {{"CODIGO_MATERIAL", Chave(material)}, {"UNIDADE", Texto(unidade)}});
            if (q->IsEmpty() && anterior)
                Executa(GravaImportacao_sql::InsereConversao, {{"CODIGO_MATERIAL", Chave(material)},
                                                               {"UNIDADE", Texto(unidade)},
                                                               {"FATOR", db::Value(l.fatorConversao.value_or(1.0))}});
            else if (q->IsEmpty())
                Recusa("Atenção! Para a conversão de unidade automática é necessário cadastrar o tipo de unidade " +
                       unidade + " ou informar manualmente um tipo de unidade já cadastrado.");
            // Without a typed factor the registered one is kept. With one, the conversion takes
            // it, so this import changes the factor later imports will find.
            if (l.fatorConversao)
                Executa(GravaImportacao_sql::AtualizaConversao, {{"FATOR", db::Value(*l.fatorConversao)},
                                                                 {"CODIGO_MATERIAL", Chave(material)},
                                                                 {"UNIDADE", Texto(unidade)}});
        }
        // From here on a marked row has nothing to teach, as ValidaLinhas did not ask for its PARA
        // codes. Its unit conversion above was still learned.
        if (l.agruparMaterial) continue;
        AprendeCodigo(GravaImportacao_sql::Q_DeParaCfop, GravaImportacao_sql::AtualizaDeParaCfop,
                      GravaImportacao_sql::InsereDeParaCfop, "KORVA_MAT.SQ_DEPARA_NATUREZA_OPERACAO", categoria,
                      Chave(Numero(l.cfopDe)), Chave(Numero(l.cfopPara)));
        // A document without an ICMS code is learned under "000", so the mapping has a key to be
        // found by.
        AprendeCodigo(GravaImportacao_sql::Q_DeParaIcms, GravaImportacao_sql::AtualizaDeParaIcms,
                      GravaImportacao_sql::InsereDeParaIcms, "KORVA_MAT.SQ_DEPARA_SITUACAO_TRIBUTARIA", categoria,
                      Texto(l.icmsDe.empty() ? "000" : l.icmsDe), Texto(l.icmsPara));
        // IPI codes are kept here with three characters, "03" as "003", and an absent one as
        // "049". DoisIpi brings them back to two when the item is written.
        AprendeCodigo(GravaImportacao_sql::Q_DeParaIpi, GravaImportacao_sql::AtualizaDeParaIpi,
                      GravaImportacao_sql::InsereDeParaIpi, "KORVA_MAT.SQ_DEPARA_ST_IPI", categoria,
                      Texto(l.ipiDe.empty() ? "049" : Tres(l.ipiDe)), Texto(Tres(l.ipiPara)));
        if (!l.cofinsDe.empty())
            AprendeCodigo(GravaImportacao_sql::Q_DeParaPisCofins, GravaImportacao_sql::AtualizaDeParaPisCofins,
                          GravaImportacao_sql::InsereDeParaPisCofins, "KORVA_MAT.SQ_DEPARA_ST_PIS_COFINS", categoria,
                          Texto(l.cofinsDe), Chave(Numero(l.cofinsPara)));
    }
}

// Whether each generation's window already learned a CT-e component's parameter. Like the
// module's own flag, it is set by the first one learned and kept while the program runs.
bool& ParametroCteGravado(bool anterior) {
    // Slot 1 belongs to the older window and slot 0 to the rest, so one learning does not silence
    // the other. The reference returned lets callers both read and set the flag;
    // EsqueceParametrosCteGravados clears both.
    static bool gravado[2] = {false, false};
    return gravado[anterior ? 1 : 0];
}

// What the item insert bound for a CT-e item, which its component's parameter copies.
struct ImpostosItem {
    db::Value ipi, aliquotaIcms, aliquotaIpi, aliquotaPis, aliquotaCofins;
};

// A CT-e component never seen under the category teaches its material, unit and tax codes.
void AprendeParametroCte(const LinhaImportacao& a, const DadosImportacao& dados, const ImpostosItem& impostos) {
    bool& gravado = ParametroCteGravado(dados.geracaoAnterior);
    // A component already registered leaves the flag down, so the next item is still tried; the
    // first insert raises it and later items return here at once. A component without a
    // description has no name to be registered under.
    if (gravado || Vazio(a.produtoDescricao)) return;
    if (Abre(GravaImportacao_sql::Q_ParametroCte,
             {{"CATEGORIA", Chave(dados.categoria)}, {"NOME", Texto(a.produtoDescricao)}})
            ->FieldByName("TOTAL")
            ->AsInteger() > 0)
        return;
    Executa(GravaImportacao_sql::InsereParametroCte,
            {{"ID", Chave(ProximaSequencia("KORVA_MAT.SQ_PARAMETRO_IMPORT_XML_CTE"))},
             {"CATEGORIA", Chave(dados.categoria)},
             {"NOME", Texto(a.produtoDescricao)},
             {"CODIGO_MATERIAL", Chave(Numero(a.produtoPara))},
             {"UNIDADE_MEDIDA", Texto(a.unidadeMaterial), db::FieldType::String},
             {"CST_ICMS", Texto(Tres(a.icmsPara))},
             {"ALIQUOTA_ICMS", impostos.aliquotaIcms},
             {"CST_IPI", impostos.ipi},
             {"ALIQUOTA_IPI", impostos.aliquotaIpi},
             {"CST_PIS_COFINS", Chave(Numero(a.cofinsPara))},
             {"ALIQUOTA_PIS", impostos.aliquotaPis},
             {"ALIQUOTA_COFINS", impostos.aliquotaCofins}});
    gravado = true;
}

// The documents a CT-e carried, when the category relates them: the company's own NF-e by
// its key (an entry or an exit, 'I' when the company has none), a paper invoice by its
// model, series, number and date ('I': the producer invoices keep no such columns here).
void GravaDocumentosRelacionados(const DadosImportacao& dados, const DocumentoFornecedor& doc, std::int64_t seq,
                                 const Categoria& cat) {
    if (cat.relacionar != 1) return;
    for (const DocumentoRelacionado& r : DocumentosRelacionados(doc, dados.empresa)) {
        // All start null, and each branch fills only what its kind of document has. A document
        // that fits neither branch is still recorded, with its number and the invoice's alone.
        db::Value entrada, saida, chave, tipo, modelo, numero, serie, emissao;
        if (!Vazio(r.chaveAcesso)) {
            modelo = Texto("NFE");
            chave = Texto(r.chaveAcesso);
            // The answer when the loop below finds no invoice of the company with this key.
            tipo = Texto("I");
            auto q = Abre(GravaImportacao_sql::Q_NfeRelacionada,
                          {{"CHAVE_ACESSO", Texto(r.chaveAcesso)}, {"CODIGO_EMPRESA", Chave(dados.empresa)}});
            // Each row read replaces the one before and clears the opposite side, so one reference
            // at most is stored. An entry 10 followed by an exit 20 leaves type "S", exit 20 and
            // no entry.
            for (; !q->Eof(); q->Next()) {
                const bool saidaPropria = Inteiro(q->FieldByName("TIPO_DOCUMENTO")) == 1;
                const db::Value nota = Chave(Inteiro(q->FieldByName("SEQUENCIAL_NOTA")));
                tipo = Texto(saidaPropria ? "S" : "E");
                (saidaPropria ? saida : entrada) = nota;
                (saidaPropria ? entrada : saida) = db::Value();
            }
        } else if (r.modelo == "1" || r.modelo == "01" || r.modelo == "4" || r.modelo == "04") {
            modelo = Texto(r.modelo == "1" || r.modelo == "01" ? "NF" : "NFP");
            tipo = Texto("I");
            // The series is cut to its first three characters; a shorter or empty one passes as it
            // is.
            serie = Texto(r.serie.substr(0, 3));
            if (Numero(r.nota) > 0) numero = Chave(Numero(r.nota));
            // The date stays null when the text is not ten characters long or names a day that
            // does not exist, and the document is recorded without it. DataDoTexto would stop the
            // save instead, which is right for a title's due date only.
            core::TDateTime d = 0;
            if (r.dataEmissao.size() == 10 &&
                core::TryEncodeDate(std::stoi(r.dataEmissao.substr(6)), std::stoi(r.dataEmissao.substr(3, 2)),
                                    std::stoi(r.dataEmissao.substr(0, 2)), d))
                emissao = db::Value(d);
        }
        Executa(GravaImportacao_sql::InsereDocumentoRelacionado,
                {{"ID", Chave(ProximaSequencia("KORVA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS"))},
                 {"SEQUENCIAL_NOTA_ENTRADA", Chave(seq)},
                 {"NOTA_ENTRADA_RELACIONADA", entrada},
                 {"NOTA_SAIDA_RELACIONADA", saida},
                 {"CHAVE_ACESSO", chave, db::FieldType::String},
                 {"ID_NOTA_FISCAL_PRODUTOR", db::Value()},
                 {"TIPO", tipo, db::FieldType::String},
                 {"MODELO", modelo, db::FieldType::String},
                 {"NUMERO_DOCUMENTO", numero},
                 {"SERIE", serie, db::FieldType::String},
                 {"DATA_EMISSAO", emissao, db::FieldType::DateTime}});
    }
}

// R(value) - R(discount) + R(expenses) + R(freight), where the XML gave no base.
Currency BaseItem(const LinhaImportacao& a) {
    // Each amount is rounded before the sum, not after. A value of 10.005 with freight of 0.005
    // gives 10.00 + 0.00 = 10.00, where rounding the sum of 10.01 would give a cent more.
    return R2(a.produtoValor) - R2(a.descontoItem) + R2(a.despesasAcessorias) + R2(a.valorFrete);
}
// Not brought to cents, unlike Proporcao: 18% of 33.33 stays 5.9994.
Currency Percentual(Currency base, Currency aliquota) { return base * aliquota / 100; }

// The supplier's quantity times how many stock units one unit of the item's holds (the
// database's purchase conversion factor).
double QuantidadePelaCompra(const LinhaImportacao& a) {
    auto q = Abre(GravaImportacao_sql::Q_FatorConversaoCompra,
                  {{"CODIGO_MATERIAL", Chave(Numero(a.produtoPara))}, {"UNIDADE", Texto(a.unidadeMaterial)}});
    // A missing or null factor counts as 0, so the quantity is 0 and not the supplier's own. With
    // a factor of 12, 3 boxes give 36.
    const double fator = q->IsEmpty() || q->Fields(0)->IsNull() ? 0.0 : q->Fields(0)->AsFloat();
    return a.produtoQtde.ToDouble() * fator;
}

// Answers whether the base rule gave an item a base the XML did not (the older window's
// average cost then follows).
bool InsereItens(std::vector<LinhaImportacao>& itens, const DadosImportacao& dados, std::int64_t seq,
                 const Valores& cabecalho) {
    const bool cte = dados.especie == Especie::CTe;
    bool baseCalculada = false;
    // Fills a base only when it is exactly 0, and writes it into the item itself, where the later
    // rate calculations and the insert read it. A value of 100.00, discount 10.00, expenses 5.00
    // and freight 3.00 give 98.00. The flag goes up for the whole invoice as soon as one base of
    // one item is filled.
    auto base = [&baseCalculada](Currency& campo, const LinhaImportacao& a) {
        if (campo != Currency()) return;
        campo = BaseItem(a);
        baseCalculada = true;
    };
    for (LinhaImportacao& a : itens) {
        // Drawn from the sequence before the checks of this item, so a refusal leaves a gap in the
        // numbers.
        const std::int64_t item = ProximaSequencia("KORVA_MAT.SQ_ITEM_ENTRADA");
        const std::int64_t material = Numero(a.produtoPara);
        // The warehouse is checked for each item as its turn comes, with the header and earlier
        // items already written. A refusal is therefore undone by the transaction, not avoided
        // beforehand.
        if (Abre(GravaImportacao_sql::Q_AlmoxarifadoMaterial,
                 {{"CODIGO_MATERIAL", Chave(material)}, {"CODIGO_ALMOXARIFADO", Chave(a.codigoAlmoxarifado)}})
                ->FieldByName("TOTAL")
                ->AsInteger() == 0)
            Recusa("ATENÇÃO: O almoxarifado " + std::to_string(a.codigoAlmoxarifado) +
                   " não está permitido para o material/produto " + a.produtoPara +
                   // The NF-e 3.10 window parts the lines as its message dialog does.
                   (dados.geracaoAnterior && !dados.geracaoAntiga ? "!\r\n" : "!\n") +
                   "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.");
        // The two older windows look the unit up as the grid holds it: "un" is not the registered "UN".
        if (dados.geracaoAntiga || dados.geracaoAnterior) {
            if (Abre(GravaImportacao_sql::Q_UnidadeMedidaComoEsta, {{"UNIDADE", Texto(a.unidadeMaterial)}})
                    ->FieldByName("TOTAL")
                    ->AsInteger() == 0)
                Recusa(dados.geracaoAntiga ? "Unidade de Medida informada não existe! Por Favor verifique!"
                                           : " - Unidade de Medida informada não existe! Por Favor verifique!");
        } else if (const std::string unidade = ValidaUnidadeMedida(a.unidadeMaterial); !unidade.empty()) {
            Recusa(unidade);
        }

        const double qc = a.quantidadeConvertida;
        // The goods value of the item, net of discount and without expenses or freight; BaseItem,
        // by contrast, includes both.
        const Currency mercadoria = a.produtoValor - a.descontoItem;

        // IPI: a situation of another taxation type credits nothing.
        const std::string ipi = DoisIpi(a.ipiPara);
        auto si = Abre(GravaImportacao_sql::Q_SituacaoIpi, {{"CODIGO", Texto(ipi)}});
        // A situation missing from the register is credited; only a registered one of a type other
        // than 1 is refused the credit. ICMS and PIS/COFINS below treat a missing one the same
        // way.
        const bool creditaIpi = si->IsEmpty() || Inteiro(si->Fields(0)) == 1;
        // Taken before the value is worked out again below, so VALOR_IPI and the item's total use
        // the document's amount, while VALOR_IPI_NFE gets the one in the item.
        const Currency valorIpi = a.valorIPI;
        Currency baseIpi, aliquotaIpiNfe;
        // Without the credit, base and rate stay at 0, and the rate of 0 keeps the recalculation
        // below from touching the item's IPI.
        if (creditaIpi) {
            aliquotaIpiNfe = a.aliquotaIPI;
            if (cte && !dados.geracaoAntiga) {
                // A CT-e is taxed on the whole document, so each of its items takes the header's
                // total as base, not a share of it. The item's own base field is left alone.
                baseIpi = cabecalho.total;
            } else {
                base(a.baseCalculoIPI, a);
                baseIpi = a.baseCalculoIPI;
            }
        }
        // The oldest window keeps the XML's IPI as it came.
        if (aliquotaIpiNfe > Currency() && !dados.geracaoAntiga) a.valorIPI = Percentual(baseIpi, aliquotaIpiNfe);

        // ICMS.
        auto sc = Abre(GravaImportacao_sql::Q_SituacaoIcms, {{"CODIGO", Texto(Tres(a.icmsPara))}});
        const bool creditaIcms = sc->IsEmpty() || Inteiro(sc->Fields(0)) == 1;
        // Credit of ST needs a registered situation that says so; unlike the ordinary credit, a
        // missing one gives 0.
        const int creditaSt = !sc->IsEmpty() && Inteiro(sc->FieldByName("SUBSTITUICAO_TRIBUTARIA")) == 1 ? 1 : 0;
        Currency baseIcms;
        if (cte && !dados.geracaoAntiga) {
            baseIcms = cabecalho.total;
        } else {
            base(a.baseCalculoIcms, a);
            baseIcms = a.baseCalculoIcms;
        }
        // The entry-tax rules give a rate and a reduction, never a value: a credited item gets
        // the value of its own base reduced, to the cent, as the item window computes it.
        Currency valorIcms = creditaIcms ? a.valorIcms : Currency();
        // With an own base of 1000.00, a reduction of 10 and a rate of 18, the reduced base is
        // 900.00 and the value 162.00. A CT-e starts from the item's own amounts, since its ICMS
        // base is the document's and would charge the full tax on every item; that stored base is
        // left unreduced.
        if (dados.automatico && creditaIcms) {
            const Currency propria = cte ? BaseItem(a) : baseIcms;
            const Currency reduzida = propria - Proporcao(propria, a.reducaoIcms, Currency(100));
            valorIcms = Proporcao(reduzida, a.aliquotaIcms, Currency(100));
            if (!cte) baseIcms = reduzida;
        }

        // PIS/COFINS: credited unless the situation is registered as another type or zero rate.
        auto sp = Abre(GravaImportacao_sql::Q_SituacaoPisCofins, {{"CODIGO", Chave(Numero(a.cofinsPara))}});
        const bool creditaPis =
            sp->IsEmpty() || (Inteiro(sp->Fields(0)) == 1 && Inteiro(sp->FieldByName("TRIBUTADO_ALIQUOTA_ZERO")) != 1);
        // The rate carries the decision: a rate of 0 for an uncredited item also stops the
        // recalculation of the values below.
        const Currency aliqPis = creditaPis ? a.aliquotaPis : Currency();
        const Currency aliqCofins = creditaPis ? a.aliquotaCofins : Currency();
        // In the newer windows a CT-e item keeps the PIS and COFINS bases it came with, 0
        // included, and does not raise the flag for a calculated base.
        if (!cte || dados.geracaoAntiga) {
            base(a.baseCalculoPIS, a);
            base(a.baseCalculoCofins, a);
        }
        // Starting point: the document's value, or 0 without credit. Where there is a rate above
        // 0, the lines below replace it by base times rate, in the item too, except in the oldest
        // window.
        Currency valorPis = creditaPis ? a.valorPIS : Currency();
        Currency valorCofins = creditaPis ? a.valorCofins : Currency();
        if (aliqPis > Currency() && !dados.geracaoAntiga) valorPis = a.valorPIS = Percentual(a.baseCalculoPIS, aliqPis);
        if (aliqCofins > Currency() && !dados.geracaoAntiga)
            valorCofins = a.valorCofins = Percentual(a.baseCalculoCofins, aliqCofins);
        // The oldest window: a base still 0 is the item's value less its discount, unrounded.
        Currency baseIcmsSt = a.baseCalculoIcmsST;
        // Comes after base() has had its turn, so it mostly reaches the ST base and the IPI base
        // of an uncredited item. The pointers let one loop write to the item's fields and to the
        // local copies alike.
        if (dados.geracaoAntiga)
            for (Currency* base : {&a.baseCalculoPIS, &a.baseCalculoCofins, &baseIcms, &baseIcmsSt, &baseIpi})
                if (*base == Currency()) *base = mercadoria;

        // The older window keeps IPI out of the item's total: goods of 90.00 with IPI of 9.00 give
        // 90.00 there and 99.00 in the newest.
        Currency total = mercadoria;
        if (valorIpi > Currency() && !dados.geracaoAnterior) total += valorIpi;
        // Null when the material has no choice recorded, which differs from a recorded 0; the
        // older window does not look and writes 0.
        db::Value destacaIpi;
        if (!dados.geracaoAnterior) {
            auto m = Abre(GravaImportacao_sql::Q_DestacaIpiMaterial, {{"CODIGO_MATERIAL", Chave(material)}});
            if (!m->IsEmpty() && !m->Fields(0)->IsNull()) destacaIpi = db::Value(m->Fields(0)->AsInteger());
        }
        const db::Value formato = a.formatoIcmsStRetido ? db::Value(static_cast<std::int64_t>(*a.formatoIcmsStRetido))
                                                        : db::Value();
        // The converted quantity qc rules three columns: 120.00 over 24 pieces gives QUANTIDADE 24
        // and VALOR_UNITARIO 5. With qc at 0 or less the quantities are 0 and the unit value is
        // the whole 120.00, which avoids the division. VALOR_UNITARIO goes as a double so a long
        // fraction is not cut to four decimals, while VALOR_UNITARIO_ITEM is the price per
        // supplier unit.
        Executa(GravaImportacao_sql::InsereItem,
                {{"SEQUENCIAL_ITEM_ENTRADA", Chave(item)},
                 {"SEQUENCIAL_NOTA_ENTRADA", Chave(seq)},
                 {"CODIGO_EMPRESA", Chave(dados.empresa)},
                 {"CODIGO_ALMOXARIFADO", Chave(a.codigoAlmoxarifado)},
                 {"CODIGO_MATERIAL", Chave(material)},
                 {"QUANTIDADE", db::Value(qc > 0 ? qc : 0.0)},
                 {"VALOR_UNITARIO", db::Value(qc > 0 ? a.produtoValor.ToDouble() / qc : a.produtoValor.ToDouble())},
                 {"VALOR_TOTAL", Moeda(total)},
                 {"IPI", Moeda(a.aliquotaIPI)},
                 {"ICMS", Moeda(creditaIcms ? a.aliquotaIcms : Currency())},
                 {"CODIGO_UNIDADE_MEDIDA", Texto(a.unidadeMaterial), db::FieldType::String},
                 {"QUANTIDADE_CONVERSAO", Moeda(qc > 0 ? a.produtoQtde : Currency())},
                 {"REDUCAO_ICMS", Moeda(a.reducaoIcms)},
                 {"CREDITA_IPI", Chave(creditaIpi ? 1 : 0)},
                 {"CREDITA_ICMS", Chave(creditaIcms ? 1 : 0)},
                 {"VALOR_MERCADORIA", Moeda(mercadoria)},
                 // The oldest window's credited IPI is not part of the item's value.
                 {"VALOR_IPI", Moeda(dados.geracaoAntiga && creditaIpi ? Currency() : valorIpi)},
                 {"VALOR_UNITARIO_ITEM", Moeda(a.produtoUnitario)},
                 {"VALOR_DESCONTO_ITEM", Moeda(a.descontoItem)},
                 // The oldest window receives in the material's unit; the others name the stock unit.
                 {"UNIDADE_ENTRADA", Texto(dados.geracaoAntiga ? a.unidadeMaterial : a.unidadeEstoque),
                  db::FieldType::String},
                 {"QUANTIDADE_UND", db::Value(dados.quantidadeUndPelaCompra ? QuantidadePelaCompra(a)
                                              : qc > 0                      ? qc
                                                                            : 0.0)},
                 {"APLICACAO_DIRETA", Chave(a.aplicacaoDireta)},
                 {"CODIGO_NATUREZA_OPERACAO", Chave(Numero(a.cfopPara))},
                 {"CODIGO_SITUACAO_TRIBUTARIA", Texto(Tres(a.icmsPara))},
                 {"CREDITA_PIS", Chave(creditaPis ? 1 : 0)},
                 {"CREDITA_COFINS", Chave(creditaPis ? 1 : 0)},
                 {"ALIQUOTA_PIS", Moeda(aliqPis)},
                 {"ALIQUOTA_COFINS", Moeda(aliqCofins)},
                 {"ALIQUOTA_PERCENTUAL_PIS", Moeda(aliqPis)},
                 {"ALIQUOTA_PERCENTUAL_COFINS", Moeda(aliqCofins)},
                 {"VALOR_PIS_NFE", Moeda(valorPis)},
                 {"VALOR_COFINS_NFE", Moeda(valorCofins)},
                 {"BASE_CALCULO_ICMS", Moeda(baseIcms)},
                 {"ALIQUOTA_ICMS_NFE", Moeda(creditaIcms ? a.aliquotaIcms : Currency())},
                 {"VALOR_ICMS_NFE", Moeda(valorIcms)},
                 {"BASE_CALCULO_ICMS_ST", Moeda(baseIcmsSt)},
                 {"ALIQUOTA_ICMS_ST", Moeda(a.aliquotaIcmsST)},
                 {"VALOR_ICMS_ST", Moeda(a.valorIcmsST)},
                 {"SITUACAO_TRIBUTARIA_IPI", Texto(ipi)},
                 {"BASE_CALCULO_IPI", Moeda(baseIpi)},
                 {"ALIQUOTA_IPI_NFE", Moeda(aliquotaIpiNfe)},
                 {"VALOR_IPI_NFE", Moeda(a.valorIPI)},
                 {"SITUACAO_TRIBUTARIA_PIS", Chave(Numero(a.cofinsPara))},
                 {"SITUACAO_TRIBUTARIA_COFINS", Chave(Numero(a.cofinsPara))},
                 {"BASE_CALCULO_PIS", Moeda(a.baseCalculoPIS)},
                 {"BASE_CALCULO_COFINS", Moeda(a.baseCalculoCofins)},
                 {"CREDITA_ICMS_ST", Chave(creditaSt)},
                 {"ALIQUOTA_REDUCAO_ICMS_ST", Moeda(a.reducaoIcms)},
                 {"VALOR_FRETE", Moeda(a.valorFrete)},
                 {"DESPESAS_ACESSORIAS", Moeda(a.despesasAcessorias)},
                 {"FORMATO_ICMS_ST_RETIDO", formato},
                 {"ALIQUOTA_ICMS_ST_RETIDO", Moeda(a.aliquotaIcmsStRetido)},
                 {"BASE_CALCULO_ICMS_ST_RETIDO", Moeda(a.baseCalculoIcmsStRetido)},
                 {"ALIQUOTA_RED_ICMS_ST_RETIDO", Moeda(a.aliquotaRedIcmsStRetido)},
                 {"VALOR_ICMS_ST_RETIDO", Moeda(a.valorIcmsStRetido)},
                 {"ID_PARAMETRO_IMP_ENT_ICMS", ChaveOuNulo(a.idParametroICMS)},
                 {"ID_PARAMETRO_IMP_ENT_IPI", ChaveOuNulo(a.idParametroIPI)},
                 {"ID_PARAMETRO_IMP_ENT_PISCOFINS", ChaveOuNulo(a.idParametroPISCOFINS)},
                 {"ID_CLASSIFICACAO_FISCAL", ChaveOuNulo(a.idClassificacaoFiscal)},
                 {"CODIGO_MATERIAL_FORNECEDOR", Texto(a.produtoDe), db::FieldType::String},
                 {"SEQUENCIAL_NOTA_SAIDA", dados.apontaRemessa ? ChaveOuNulo(a.sequencialNotaSaida) : db::Value()},
                 // The boxes or pieces of the item's first row, where the newest window counts them.
                 {"QUANTIDADE_CAIXA", a.qtdeCxPc ? db::Value(*a.qtdeCxPc) : db::Value()},
                 // The older windows never add the IPI to the ICMS base of an item; the newest takes the
                 // material's choice, which the item's ICMS base later follows.
                 {"DESTACA_IPI_BASE_CALCULO_ICMS", dados.geracaoAnterior ? db::Value(std::int64_t{0}) : destacaIpi,
                  db::FieldType::Integer}});
        // The parameter takes the rates as the item was written, so an uncredited tax is learned
        // with rate 0. The IPI code goes back to three characters, "03" as "003".
        if (cte)
            AprendeParametroCte(a, dados, {Texto(Tres(ipi)), Moeda(creditaIcms ? a.aliquotaIcms : Currency()),
                                           Moeda(aliquotaIpiNfe), Moeda(aliqPis), Moeda(aliqCofins)});
    }
    return baseCalculada;
}

void InsereObjetosCusto(const DadosImportacao& dados, std::int64_t seq, std::int64_t ultimoAlmoxarifado) {
    // A row without a warehouse, as one typed by hand may be, takes that of the last item written.
    // The account travels as text and becomes null when it holds no digits, and a missing cost
    // object is stored as null.
    for (const DistribuicaoCusto& d : dados.distribuicao)
        Executa(GravaImportacao_sql::InsereObjetoCusto,
                {{"ID", Chave(ProximaSequencia("KORVA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA"))},
                 {"SEQUENCIAL_NOTA_ENTRADA", Chave(seq)},
                 {"CODIGO_MATERIAL", Chave(Numero(d.produtoPara))},
                 {"CODIGO_ALMOXARIFADO", Chave(d.codigoAlmoxarifado != 0 ? d.codigoAlmoxarifado : ultimoAlmoxarifado)},
                 {"CODIGO_OBJETO_CUSTO", d.codigoObjetoCusto ? Chave(*d.codigoObjetoCusto) : db::Value()},
                 {"CODIGO_EMPENHO", ChaveOuNulo(Numero(d.codigoContaContabil))},
                 {"VALOR", Moeda(d.valor)}});
}

// The payable titles in due-date order, numbered "<note>-<position>"; an advance already in
// payables takes its position and is attached to the invoice.
void GravaTitulos(const DadosImportacao& dados, const DocumentoFornecedor& doc, std::int64_t seq) {
    if (dados.titulos.empty()) return;
    // The company itself is the last resort. The user's own place for the company wins, and the
    // older windows try the company's payables setting in between.
    std::int64_t local = dados.empresa;
    {
        auto q = Abre(GravaImportacao_sql::Q_LocalCobranca,
                      {{"USUARIO", Texto(core::Trim(UsuarioAtual()))}, {"CODIGO_EMPRESA", Chave(dados.empresa)}});
        if (!q->IsEmpty() && !q->Fields(0)->IsNull()) local = Inteiro(q->Fields(0));
        // The older windows fall back on the company's local company for payables.
        else if (dados.geracaoAnterior) {
            auto p = Abre(GravaImportacao_sql::Q_EmpresaLocalTitulos, {{"CODIGO_EMPRESA", Chave(dados.empresa)}});
            if (!p->IsEmpty() && !p->Fields(0)->IsNull()) local = Inteiro(p->Fields(0));
        }
    }
    // Null when the company has no default kind; the titles are written without one.
    const db::Value especie =
        ChaveOuNulo(Busca(GravaImportacao_sql::Q_EspeciePadrao, {{"CODIGO_EMPRESA", Chave(dados.empresa)}}));
    // A copy is sorted because the data is const. The sort is stable, so titles due on the same
    // day keep the order in which they were entered.
    std::vector<TituloImportacao> ordem = dados.titulos;
    std::stable_sort(ordem.begin(), ordem.end(), [](const TituloImportacao& a, const TituloImportacao& b) {
        // The texts are turned into dates because "05/02/2024" would sort ahead of "10/01/2024".
        // An invalid date raises its message from here and undoes the whole save.
        return DataDoTexto(a.vencimento) < DataDoTexto(b.vencimento);
    });
    const Currency total = ValoresDocumento(doc).total;
    int posicao = 0;
    for (const TituloImportacao& t : ordem) {
        // Counted for advances too, so the numbers show a gap where one stands: for note 123 with
        // an advance second, the new titles are 123-1 and 123-3.
        ++posicao;
        const core::TDateTime vencimento = DataDoTexto(t.vencimento);
        if (t.adiantamento == 1) {
            Executa(GravaImportacao_sql::VinculaAdiantamento,
                    {{"SEQUENCIAL_NOTA_ENTRADA", Chave(seq)}, {"SEQUENCIAL_TITULO_PAGAR", Chave(t.sequencialTitulo)}});
            Executa(GravaImportacao_sql::InsereVencimento,
                    {{"SEQUENCIAL_NOTA_ENTRADA", Chave(seq)}, {"SEQUENCIAL_TITULO_PAGAR", Chave(t.sequencialTitulo)}});
            // Asked by the invoice's number once the advance is attached to it, so this advance
            // can be part of the sum. Moving the question above the two statements would let the
            // last advance go unchecked.
            const Currency pago =
                Currency(Abre(GravaImportacao_sql::Q_PagoTitulos, {{"SEQUENCIAL_NOTA_ENTRADA", Chave(seq)}})
                             ->Fields(0)
                             ->AsFloat());
            // When both sides are 0 the comparison below would let the title through, so an
            // invoice of no value is refused here on its own.
            if (pago == Currency() && total == Currency())
                Recusa("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!");
            if (pago > total)
                Recusa("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor "
                       "total da nota!");
            continue;
        }
        // The title's number is needed by the statements that follow: the due date and the cost
        // refer to a title that must already exist, and approval comes last.
        const std::int64_t titulo = ProximaSequencia("KORVA_FIN.SQ_TITULO_PAGAR");
        Executa(GravaImportacao_sql::InsereTitulo,
                {{"SEQUENCIAL_TITULO_PAGAR", Chave(titulo)},
                 {"CODIGO_FORNECEDOR", Chave(t.fornecedor)},
                 {"DATA_EMISSAO", db::Value(Dia(*dados.dataEntrada)), db::FieldType::DateTime},
                 {"DATA_VENCIMENTO", db::Value(vencimento), db::FieldType::DateTime},
                 {"VALOR", Moeda(t.valor ? *t.valor : Currency())},
                 {"NUMERO_TITULO", Texto(doc.numero + "-" + std::to_string(posicao))},
                 {"SEQUENCIAL_ESPECIE_TITULO", especie},
                 {"CODIGO_EMPRESA", Chave(dados.empresa)},
                 {"SEQUENCIAL_NOTA_ENTRADA", Chave(seq)},
                 {"CODIGO_EMPRESA_LOCAL", Chave(local)}});
        Executa(GravaImportacao_sql::InsereVencimento,
                {{"SEQUENCIAL_NOTA_ENTRADA", Chave(seq)}, {"SEQUENCIAL_TITULO_PAGAR", Chave(titulo)}});
        Executa(GravaImportacao_sql::GeraCustoTitulo,
                {{"SEQUENCIAL_NOTA_ENTRADA", Chave(seq)},
                 {"SEQUENCIAL_TITULO_PAGAR", Chave(titulo)},
                 {"DATA_VENCIMENTO", db::Value(vencimento), db::FieldType::DateTime}});
        if (t.aprovado == 1) Executa(GravaImportacao_sql::AprovaTitulo, {{"SEQUENCIAL_TITULO_PAGAR", Chave(titulo)}});
    }
}

// The five rates of an item: a CT-e's from its first row, an NF-e's from each row in turn.
void CopiaAliquotas(LinhaImportacao& a, const LinhaImportacao& l) {
    a.aliquotaIPI = l.aliquotaIPI;
    a.aliquotaPis = l.aliquotaPis;
    a.aliquotaCofins = l.aliquotaCofins;
    a.aliquotaIcms = l.aliquotaIcms;
    a.aliquotaIcmsST = l.aliquotaIcmsST;
}

}  // namespace gravacao
}  // namespace

// Splits one item over the accounts and cost objects of its orders, in proportion to what those
// orders hold for the item's material. The orders' amounts serve only as weights; the money shared
// out is the item's own, so an order larger or smaller than the delivery gives the same split.
std::vector<DistribuicaoCusto> DistribuicaoDasOrdens(const LinhaImportacao& item, const std::vector<std::string>& ordens,
                                                     bool direta, bool impostos) {
    using namespace gravacao;
    struct Grupo {
        std::optional<std::int64_t> conta, objeto;
        Currency valor;
    };
    std::vector<Grupo> grupos;
    Currency total;
    // An order named twice in the memo is one order.
    std::set<std::pair<std::int64_t, std::int64_t>> vistas;
    const std::int64_t material = Numero(item.produtoPara);
    for (const std::string& l : ordens) {
        const auto ref = ReferenciaOrdemCompra(l);
        if (!ref || !vistas.insert(*ref).second) continue;
        auto q = Abre(direta ? GravaImportacao_sql::Q_RateioOrdemDireta : GravaImportacao_sql::Q_RateioOrdem,
                      {{"ANO_ORDEM_COMPRA", Chave(ref->first)},
                       {"NUMERO_ORDEM_COMPRA", Chave(ref->second)},
                       {"CODIGO_MATERIAL", Chave(material)}});
        for (; !q->Eof(); q->Next()) {
            // Null is kept apart from 0, so that a line without account or object forms a group of
            // its own.
            auto chave = [&](const char* campo) -> std::optional<std::int64_t> {
                db::Field* f = q->FieldByName(campo);
                if (f->IsNull()) return std::nullopt;
                return f->AsInteger();
            };
            const std::optional<std::int64_t> conta = chave("CODIGO_EMPENHO"), objeto = chave("CODIGO_OBJETO_CUSTO");
            db::Field* v = q->FieldByName("VALOR");
            // Rounded before it enters both the group and the total, so the groups add up to the
            // total exactly and the weights cover the whole.
            const Currency valor = v->IsNull() ? Currency() : Currency(v->AsFloat()).RoundToCentsHalfEven();
            total += valor;
            // Lines with the same account and object are merged, across orders too: 100.00 and
            // 50.00 on the same pair become one group of 150.00 and one distribution row.
            auto g = std::find_if(grupos.begin(), grupos.end(),
                                  [&](const Grupo& x) { return x.conta == conta && x.objeto == objeto; });
            if (g == grupos.end()) grupos.push_back({conta, objeto, valor});
            else g->valor += valor;
        }
    }
    std::vector<DistribuicaoCusto> r;
    // No order line for the material, or only lines of no value: there is nothing to weigh by, the
    // item goes without a split, and Proporcao is spared a division by zero.
    if (total == Currency()) return r;
    std::stable_sort(grupos.begin(), grupos.end(), [](const Grupo& a, const Grupo& b) {
        // A missing account or object sorts as -1, ahead of the real codes. The result thus does
        // not depend on the order in which the memo names the orders.
        return std::pair(a.conta.value_or(-1), a.objeto.value_or(-1)) < std::pair(b.conta.value_or(-1), b.objeto.value_or(-1));
    });
    for (const Grupo& g : grupos) {
        DistribuicaoCusto d;
        d.idItem = item.idItem;
        d.produtoPara = item.produtoPara;
        d.codigoAlmoxarifado = item.codigoAlmoxarifado;
        if (g.conta) d.codigoContaContabil = std::to_string(*g.conta);
        if (g.objeto && *g.objeto > 0) d.codigoObjetoCusto = g.objeto;
        auto parte = [&](Currency x) { return Proporcao(x, g.valor, total); };
        // Each part is rounded to cents by itself. An item of 100.00 with a discount of 10.00,
        // over groups of 300.00 and 100.00, gives 75.00 - 7.50 = 67.50 and 25.00 - 2.50 = 22.50.
        d.valor = parte(item.produtoValor) - parte(item.descontoItem) + parte(item.despesasAcessorias) +
                  parte(item.valorFrete);
        // The newest window counts IPI and retained ST as cost; both older windows pass false
        // here.
        if (impostos) d.valor += parte(item.valorIPI) + parte(item.valorIcmsStRetido);
        r.push_back(std::move(d));
    }
    return r;
}

VinculosCategoria VinculosDaCategoria(std::int64_t categoria) { return gravacao::LeCategoria(categoria).vinculos; }

std::vector<DistribuicaoCusto> DistribuicaoDosItens(const std::vector<LinhaImportacao>& itens,
                                                    const std::vector<std::string>& ordens, bool impostos) {
    using namespace gravacao;
    std::vector<DistribuicaoCusto> r;
    // With no order named there is nothing to split by, and the queries are spared.
    if (std::none_of(ordens.begin(), ordens.end(), [](const std::string& l) { return !Vazio(l); })) return r;
    // Decided once from the whole memo, so all the items are split by the same kind of query.
    const bool direta = OrdemCompraDireta(ordens);
    for (const LinhaImportacao& a : itens) {
        // Only direct-application items are charged to accounts here; the others get no row.
        if (a.aplicacaoDireta != 1) continue;
        for (DistribuicaoCusto& d : DistribuicaoDasOrdens(a, ordens, direta, impostos)) r.push_back(std::move(d));
    }
    return r;
}

// Lets the next CT-e component be learned again in either generation, since the flags otherwise
// last as long as the program.
void EsqueceParametrosCteGravados() {
    gravacao::ParametroCteGravado(false) = false;
    gravacao::ParametroCteGravado(true) = false;
}

std::vector<LinhaImportacao> AgrupaItens(std::vector<LinhaImportacao> linhas, Especie especie, bool exigeQuantidade,
                                         bool antiga) {
    using namespace gravacao;
    // The rows arrive by value, so this sort does not disturb the caller's grid. Marked rows must
    // come last within their material, because a marked row's quantity replaces the sum made up to
    // then.
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaImportacao& a, const LinhaImportacao& b) {
        if (a.produtoPara != b.produtoPara) return a.produtoPara < b.produtoPara;
        return !a.agruparMaterial && b.agruparMaterial;
    });
    // The material counts by its number here, so "0012" and "12" are the same when they stand
    // together. Only neighbouring rows join: one material with remittances 7, 7 and 8 makes two
    // items.
    auto chave = [](const LinhaImportacao& l) { return std::pair(Numero(l.produtoPara), l.sequencialNotaSaida); };
    std::vector<LinhaImportacao> itens;
    size_t i = 0;
    while (i < linhas.size()) {
        const LinhaImportacao& primeira = linhas[i];
        // Asked of the first row of the group, and only when it is unmarked; in a group of marked
        // rows alone the question is skipped. The caller turns it off for complements, which may
        // bring value without quantity.
        if (exigeQuantidade && !primeira.agruparMaterial && primeira.quantidadeConvertida == 0)
            Recusa("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a "
                   "quantidade esteja preenchida! Por Favor Verifique os itens!");
        // Starts empty and takes from the first row only what is not summed. Copying the whole row
        // would count its amounts twice, since the loop below begins at that same row.
        LinhaImportacao a;
        a.idItem = primeira.idItem;
        a.produtoPara = primeira.produtoPara;
        a.produtoDe = primeira.produtoDe;
        a.produtoDescricao = primeira.produtoDescricao;
        a.descricaoProdutoPara = primeira.descricaoProdutoPara;
        a.fatorConversao = primeira.fatorConversao;
        a.quantidadeCompra = primeira.quantidadeCompra;
        a.aplicacaoDireta = primeira.aplicacaoDireta;
        a.qtdeCxPc = primeira.qtdeCxPc;
        a.idClassificacaoFiscal = primeira.idClassificacaoFiscal;
        a.idParametroICMS = primeira.idParametroICMS;
        a.idParametroIPI = primeira.idParametroIPI;
        a.idParametroPISCOFINS = primeira.idParametroPISCOFINS;
        a.formatoIcmsStRetido = primeira.formatoIcmsStRetido;
        a.sequencialNotaSaida = primeira.sequencialNotaSaida;
        if (especie == Especie::CTe) CopiaAliquotas(a, primeira);
        const auto grupo = chave(primeira);
        // Moves the outer index, so the next group starts where this one ends. The first row
        // matches its own key, so each turn consumes at least one row and the outer loop comes to
        // an end.
        for (; i < linhas.size() && chave(linhas[i]) == grupo; ++i) {
            const LinhaImportacao& l = linhas[i];
            a.produtoValor += l.produtoValor;
            a.produtoValorLiquido += l.produtoValorLiquido;
            // Values of a marked row are added like any other, but its quantity stands for the
            // whole item: unmarked rows of 5 and 3 followed by a marked 8 give 8, not 16. Empty
            // units and a warehouse of 0 do not overwrite what the unmarked rows left.
            if (l.agruparMaterial) {
                // The marked row's quantity is the item's.
                a.produtoQtde = l.produtoQtde;
                a.quantidadeConvertida = l.quantidadeConvertida;
                if (l.codigoAlmoxarifado > 0) a.codigoAlmoxarifado = l.codigoAlmoxarifado;
                if (!l.unidadeMedida.empty()) a.unidadeMedida = l.unidadeMedida;
                if (!l.unidadeMaterial.empty()) a.unidadeMaterial = l.unidadeMaterial;
                if (!l.unidadeEstoque.empty()) a.unidadeEstoque = l.unidadeEstoque;
            } else {
                a.produtoQtde += l.produtoQtde;
                a.quantidadeConvertida += l.quantidadeConvertida;
                // Codes, units and warehouse are overwritten by each unmarked row, so the last one
                // decides for the item.
                a.codigoAlmoxarifado = l.codigoAlmoxarifado;
                a.unidadeMedida = l.unidadeMedida;
                a.unidadeMaterial = l.unidadeMaterial;
                a.unidadeEstoque = l.unidadeEstoque;
                a.valorFrete = l.valorFrete;
                a.cfopDe = l.cfopDe;
                a.cfopPara = l.cfopPara;
                a.icmsDe = l.icmsDe;
                a.icmsPara = l.icmsPara;
                a.cofinsDe = l.cofinsDe;
                a.cofinsPara = l.cofinsPara;
                a.ipiDe = l.ipiDe;
                a.ipiPara = l.ipiPara;
            }
            if (especie == Especie::NFe) CopiaAliquotas(a, l);
            a.reducaoIcms = l.reducaoIcms;
            a.baseCalculoIcmsST += l.baseCalculoIcmsST;
            a.valorIcmsST += l.valorIcmsST;
            a.baseCalculoIPI += l.baseCalculoIPI;
            a.valorIPI += l.valorIPI;
            a.baseCalculoPIS += l.baseCalculoPIS;
            a.baseCalculoCofins += l.baseCalculoCofins;
            a.valorPIS += l.valorPIS;
            a.valorCofins += l.valorCofins;
            a.baseCalculoIcms += l.baseCalculoIcms;
            a.valorIcms += l.valorIcms;
            a.descontoItem += l.descontoItem;
            a.despesasAcessorias += l.despesasAcessorias;
            a.aliquotaIcmsStRetido += l.aliquotaIcmsStRetido;
            a.baseCalculoIcmsStRetido += l.baseCalculoIcmsStRetido;
            a.aliquotaRedIcmsStRetido += l.aliquotaRedIcmsStRetido;
            a.valorIcmsStRetido += l.valorIcmsStRetido;
        }
        // Undoes that choice: here the first row decides, even when it is a marked one.
        if (antiga) {
            a.codigoAlmoxarifado = primeira.codigoAlmoxarifado;
            a.unidadeMedida = primeira.unidadeMedida;
            a.unidadeMaterial = primeira.unidadeMaterial;
            a.unidadeEstoque = primeira.unidadeEstoque;
            a.cfopDe = primeira.cfopDe;
            a.cfopPara = primeira.cfopPara;
            a.icmsDe = primeira.icmsDe;
            a.icmsPara = primeira.icmsPara;
            a.cofinsDe = primeira.cofinsDe;
            a.cofinsPara = primeira.cofinsPara;
            a.ipiDe = primeira.ipiDe;
            a.ipiPara = primeira.ipiPara;
        }
        // Price per supplier unit: 120.00 for 3 boxes gives 40.00. A quantity of 0 gives a price
        // of 0 instead of a division by zero.
        a.produtoUnitario = a.produtoQtde > Currency() ? a.produtoValor / a.produtoQtde : Currency();
        // Where a tax parameter was applied, the format brought by the first row stands. Without
        // one it follows from the amounts: 1 if the item has ST, otherwise none, whatever the row
        // held.
        if (a.idParametroICMS == 0 && a.idParametroIPI == 0 && a.idParametroPISCOFINS == 0) {
            if (a.valorIcmsST > Currency()) a.formatoIcmsStRetido = 1;
            else a.formatoIcmsStRetido.reset();
        }
        // The oldest window keeps the summed PIS/COFINS values as the document gave them.
        if (!antiga && a.valorPIS == Currency() && a.aliquotaPis > Currency())
            a.valorPIS = Percentual(a.baseCalculoPIS, a.aliquotaPis);
        // Fills a value the document left at 0 although it gave a rate; a value that is there is
        // kept. It must follow the loop, since it needs the summed base.
        if (!antiga && a.valorCofins == Currency() && a.aliquotaCofins > Currency())
            a.valorCofins = Percentual(a.baseCalculoCofins, a.aliquotaCofins);
        itens.push_back(std::move(a));
    }
    return itens;
}

ResultadoImportacao GravaImportacao(const DadosImportacao& janela) {
    using namespace gravacao;
    // The automatic distribution rows go on the save's own copy, so a retry adds none twice.
    DadosImportacao dados = janela;
    // What another station imported meanwhile, or a file that changed, is refused first.
    const DocumentoFornecedor doc =
        ConfereDocumentoFornecedor(dados.xml, dados.especie, dados.empresa, dados.chaveAberta,
                                   dados.geracaoAntiga     ? Geracao::Antiga
                                   : dados.geracaoAnterior ? Geracao::Anterior
                                                           : Geracao::Atual);
    // Read even when the number is not registered, because the distribution steps below need its
    // flags before ValidaAntes can refuse it.
    Categoria cat = LeCategoria(dados.categoria);
    // A number typed after the first category names the invoice's category; the row read is
    // still the first's. A number without a category stays refused: no invoice of none.
    if (cat.existe && dados.categoriaDaGrade != 0 && dados.categoriaDaGrade != dados.categoria)
        cat = LeCategoria(dados.categoriaDaGrade);
    // The automatic rows: the older window takes only the orders' split, without taxes.
    // The oldest window splits its grouped items, inside the save.
    if (!dados.geracaoAntiga) DistribuiCustoOrdemCompra(dados, !dados.geracaoAnterior);
    // These add rows to the list, so they must follow the orders' split, and must come before the
    // checks, which compare the distribution with the items.
    if (!dados.geracaoAnterior) {
        CopiaDistribuicaoCusto(dados);
        DistribuiCustoFrete(dados, cat);
    }
    try {
        // Nothing has been written yet, so a refusal here costs no rollback. The newest window
        // checks its contents here as well, which keeps the clerk's answer to a question outside
        // the transaction; the older one asks inside it.
        ValidaAntes(dados, cat);
        if (!dados.geracaoAnterior) ValidaConteudo(dados, doc, cat);
    } catch (const ERecusa& e) {
        // The second argument tells the box which stage refused: true before the transaction,
        // false from within it. The refusal is then raised again unchanged in every window.
        if (dados.geracaoAnterior && dados.avisa) dados.avisa(e.what(), true);
        throw;
    }

    ResultadoImportacao r;
    try {
        // Declared inside the try, so on an exception it is destroyed before a handler runs. The
        // box shown there therefore does not hold the transaction open while the clerk reads it.
        db::Transaction t(Conexao());
        if (dados.geracaoAnterior) ValidaConteudo(dados, doc, cat);
        // The issuer is resolved before the first insert, because the header needs the supplier or
        // customer it finds.
        const Emissor parte = ResolveEmitente(dados, cat);
        r.sequencialNota = InsereCabecalho(dados, doc, parte, cat);
        VinculaOrdensCompraGado(dados, cat, r.sequencialNota);
        r.reembolso = VinculaBoletins(dados, cat, r.sequencialNota);
        // A return resolves to a customer and has no supplier from ResolveEmitente, so the product
        // links are learned under the issuer's supplier code held by the window.
        const std::int64_t fornecedor = parte.fornecedor != 0 ? parte.fornecedor : dados.emitente.codigoFornecedor;
        if (dados.geracaoAntiga) AprendeProdutosAntiga(dados.linhas, fornecedor, doc.emitente.cnpj);
        else AprendeProdutos(dados.linhas, fornecedor);
        // The older windows ask a return's items for their quantity too; the NF-e 3.10
        // window's box begins with " - " like its other refusals.
        std::vector<LinhaImportacao> itens;
        try {
            // A complement may come without quantity in each window, a return only in the newest.
            itens = AgrupaItens(dados.linhas, dados.especie,
                                cat.complemento == 0 && (cat.devolucao == 0 || dados.geracaoAnterior),
                                dados.geracaoAntiga);
        } catch (const ERecusa& e) {
            if (dados.geracaoAnterior && !dados.geracaoAntiga) Recusa(std::string(" - ") + e.what());
            throw;
        }
        // Takes the grid rows as they were, not the grouped items. It can still refuse, for a unit
        // without conversion, and then the header and links already written are undone.
        AprendeConversoesECodigos(dados.linhas, dados.categoria, dados.geracaoAnterior);
        // Must precede InsereItens, which fills bases and recalculates taxes in these same items,
        // and InsereObjetosCusto, which writes the list set here. Taxes stay out of the split.
        if (dados.geracaoAntiga) dados.distribuicao = DistribuicaoDosItens(itens, dados.ordensCompra, false);
        const bool baseCalculada = InsereItens(itens, dados, r.sequencialNota, ValoresDocumento(doc));
        // The oldest window has the database work the invoice's tax lines out of its items.
        if (dados.geracaoAntiga)
            Executa(GravaImportacao_sql::GeraTributacaoItem, {{"SEQUENCIAL_NOTA_ENTRADA", Chave(r.sequencialNota)}});
        std::int64_t ultimoAlmoxarifado = 0;
        // Ends with the warehouse of the last item, the one InsereObjetosCusto gives to
        // distribution rows that name none; 0 if there are no items.
        for (const LinhaImportacao& l : itens) ultimoAlmoxarifado = l.codigoAlmoxarifado;
        InsereObjetosCusto(dados, r.sequencialNota, ultimoAlmoxarifado);
        EntregaOrdensCompra(dados, r.sequencialNota);
        GravaTitulos(dados, doc, r.sequencialNota);
        GravaDocumentosRelacionados(dados, doc, r.sequencialNota, cat);
        Executa(GravaImportacao_sql::AtualizaCaixasTransferencia,
                {{"SEQUENCIAL_NOTA_ENTRADA", Chave(r.sequencialNota)}});
        // The NF-e 3.10 window stores the short XML inside the import's transaction.
        const bool xmlNaTransacao = dados.geracaoAnterior && !dados.geracaoAntiga;
        // The limit is on the text's size in bytes, so accented characters may count for more than
        // one. A text of 4999 is stored, one of 5000 is not.
        if (xmlNaTransacao && dados.xml.size() < 5000)
            Executa(GravaImportacao_sql::GravaXml,
                    {{"ARQUIVO_XML", Texto(dados.xml)}, {"SEQUENCIAL_NOTA_ENTRADA", Chave(r.sequencialNota)}});
        // The older window's average unit costs, part of the import's transaction.
        r.geraCustoMedio = dados.geracaoAnterior && !dados.geracaoAntiga && baseCalculada;
        // Needs the items already inserted, and runs only if InsereItens had to fill a base the
        // document lacked. A failure here still undoes the invoice.
        if (r.geraCustoMedio) AtualizaDadosCustoMedioUnitario(r.sequencialNota);
        // The dividing line of the function: what fails above leaves no invoice, what fails below
        // leaves it written.
        t.Commit();
    } catch (const ERecusa& e) {
        // This handler stands ahead of the general one because ERecusa is itself a core::Exception
        // and would otherwise lose its separate treatment. What it throws is not caught by the
        // handler that follows, so the text is not wrapped twice.
        if (!dados.geracaoAnterior) throw core::Exception("Erro ao importar nota " + doc.numero + " - " + e.what());
        // The box told the reason; the caller gets the silent stop's text.
        if (dados.avisa) dados.avisa(e.what(), false);
        // The oldest window stops quietly after the box, with everything undone.
        if (dados.geracaoAntiga) throw core::EAbort();
        throw core::Exception(std::string(kImportacaoNaoRealizada) + "Operation aborted");
    } catch (const std::exception& e) {
        // The oldest window raises what failed as it is, after the rollback.
        if (dados.geracaoAntiga) throw;
        if (dados.geracaoAnterior) throw core::Exception(std::string(kImportacaoNaoRealizada) + e.what());
        throw core::Exception("Erro ao importar nota " + doc.numero + " - " + e.what());
    }
    // After the commit: the XML with the invoice (a long one stays with the received
    // document), then the conferring, whose refusal leaves the invoice written.
    if (dados.xml.size() < 5000 && !(dados.geracaoAnterior && !dados.geracaoAntiga)) {
        // A transaction of its own, as the import's is closed by now. The NF-e 3.10 window is left
        // out because it stored the text earlier.
        db::Transaction t(Conexao());
        Executa(GravaImportacao_sql::GravaXml,
                {{"ARQUIVO_XML", Texto(dados.xml)}, {"SEQUENCIAL_NOTA_ENTRADA", Chave(r.sequencialNota)}});
        t.Commit();
    }
    if (dados.confere) {
        // A refusal to confer is turned into a flag and its text is dropped: the invoice is
        // already committed, and the clerk learns of it through the result's message.
        try {
            dados.confere(r.sequencialNota);
        } catch (const std::exception&) {
            r.inconsistente = true;
        }
    }
    // With nobody at the window the flag might go unseen, so the caller gets an exception instead.
    // It reports only; the invoice stays in the database.
    if (r.inconsistente && dados.silenciosa)
        throw core::Exception("Erro ao importar nota " + doc.numero + " - Multi CTe importado com inconsistências");
    r.mensagem = "Documento " + doc.numero +
                 (r.inconsistente ? " - Importado com inconsistências!" : " - Dados Importados com sucesso.");
    return r;
}

}  // namespace xmlimport
