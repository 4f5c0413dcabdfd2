/*
 * Turns a supplier document that has already been read into the payable titles, issuer data and
 * related documents of the import. TitulosImportacao is the state the title functions share: its
 * rows, and the counter that numbers the generated ones. Advances go in first, from
 * TitulosAdiantamento through AdicionaNoVencimento or AdicionaAdiantamento, because GeraParcelas
 * sums the advance rows it finds there to decide what is left to split. The plan from
 * PlanoDaTransportadora is passed into GeraParcelas or RegeneraTitulosCte, and its absence selects
 * the CT-e's own payment nodes instead. RegeneraTitulosCte discards that state and starts again,
 * so it deducts no advance.
 */
#include "purchasing/xmlimport/CargaDocumentoFornecedor.h"

#include <algorithm>

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.sql.h"
#include "purchasing/xmlimport/CargaDocumentoFornecedor.sql.h"
#include "shell/GlobalSessao.h"

namespace xmlimport {

namespace {

// dd/mm/yyyy read back; false when it is not a date.
bool LeData(const std::string& t, core::TDateTime& r) {
    // Length and separators are tested first so that the fixed positions below exist in the
    // string.
    if (t.size() != 10 || t[2] != '/' || t[5] != '/') return false;
    // With the eight positions known to be digits, the std::stoi calls below cannot throw. Whether
    // the day exists in its month is left to TryEncodeDate.
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (t[i] < '0' || t[i] > '9') return false;
    return core::TryEncodeDate(std::stoi(t.substr(6)), std::stoi(t.substr(3, 2)), std::stoi(t.substr(0, 2)), r);
}

// Taking a number advances t.proximo even if the row is never appended, so callers call this only
// after deciding to keep the row. That leaves the sequence without gaps.
TituloImportacao Titulo(TitulosImportacao& t, std::int64_t fornecedor, const std::string& nome) {
    TituloImportacao r;
    r.fornecedor = fornecedor;
    r.razaoSocial = nome;
    r.sequencial = t.proximo++;
    return r;
}

}  // namespace

// The sign is set aside and the rounding done on the magnitude, so a negative base rounds as the
// mirror of the positive one. Example: 50% of 100.05 is 1000500 × 500000 = 500250000000, which
// over 100000000 gives 5002 cents and a remainder of exactly half. With meioPar false the result
// is 50.03; with meioPar true 5002 is already even and it stays 50.02.
core::Currency PercentualCentavos(core::Currency base, core::Currency taxa, bool meioPar) {
    // base.Raw() × taxa.Raw() is in 1e-8; a percent of it in cents is that over 1e8.
    const __int128 produto = static_cast<__int128>(base.Raw()) * taxa.Raw();
    const __int128 divisor = static_cast<__int128>(core::Currency::Scale) * core::Currency::Scale;
    const bool negativo = produto < 0;
    const __int128 m = negativo ? -produto : produto;
    __int128 centavos = m / divisor;
    const __int128 resto = m % divisor;
    // Doubling the remainder compares it with one half without a fraction. An exact half goes up
    // unless meioPar is set and the cent count is already even.
    if (resto * 2 > divisor || (resto * 2 == divisor && (!meioPar || centavos % 2 == 1))) ++centavos;
    if (negativo) centavos = -centavos;
    // Raw values carry four decimals, so one cent is 100 raw units.
    return core::Currency::FromRaw(static_cast<std::int64_t>(centavos * 100));
}

std::string NaturezaDescricao(int natureza) {
    // The position in the array is the stored code, so entries must not be reordered. A code
    // outside 0 to 4 gives an empty text.
    static const char* const nomes[] = {"Nulo", "Distribuidor", "Fabricante", "Operador Logístico", "Importador"};
    return natureza >= 0 && natureza <= 4 ? nomes[natureza] : std::string();
}

// Works like NaturezaDescricao, with codes 0 to 2. It serves both the customer and the supplier
// classification of EmitenteImportacao.
std::string EnquadramentoDescricao(int enquadramento) {
    static const char* const nomes[] = {"Nulo", "Consumidor", "Simples Nacional"};
    return enquadramento >= 0 && enquadramento <= 2 ? nomes[enquadramento] : std::string();
}

EmitenteImportacao BuscaEmitente(std::int64_t codigoFornecedor, const std::string& documento) {
    auto q = NovaQuery(CargaDocumentoFornecedor_sql::Q_Emitente);
    q->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(codigoFornecedor);
    q->ParamByName("CPF_CNPJ")->SetAsString(documento);
    q->Open();
    // Checked before any field is read. When the query gives several rows, only the first is used.
    if (q->IsEmpty()) throw EDocumentoFornecedor("Entidade não cadastrada");
    EmitenteImportacao e;
    e.idEntidade = q->FieldByName("ID_ENTIDADE")->AsInteger();
    e.codigoFornecedor = q->FieldByName("CODIGO_FORNECEDOR")->AsInteger();
    e.codigoEntidade = q->FieldByName("CODIGO_ENTIDADE")->AsInteger();
    e.nome = q->FieldByName("NOME")->AsString();
    e.uf = q->FieldByName("UF")->AsString();
    e.natureza = static_cast<int>(q->FieldByName("NATUREZA_ESTABELECIMENTO")->AsInteger());
    e.enquadramentoCliente = static_cast<int>(q->FieldByName("ENQUADRAMENTO_CLIENTE")->AsInteger());
    e.enquadramentoFornecedor = static_cast<int>(q->FieldByName("ENQUADRAMENTO_FORNECEDOR")->AsInteger());
    return e;
}

core::Currency TitulosImportacao::Adiantamentos() const {
    core::Currency s;
    for (const TituloImportacao& l : linhas)
        if (l.adiantamento == 1 && l.valor) s += *l.valor;
    return s;
}

void AdicionaAdiantamento(TitulosImportacao& t, const Adiantamento& a, core::Currency totalNota,
                          std::int64_t fornecedor, const std::string& nome) {
    TituloImportacao r;
    // An advance of 500.00 on an invoice of 300.00 enters as 300.00. GeraParcelas then finds the
    // total covered and adds no instalment.
    r.valor = std::min(a.valorAberto, totalNota);
    r.numeroDuplicata = a.numero;
    r.vencimento = a.vencimento;
    r.fornecedor = fornecedor;
    r.razaoSocial = nome;
    // An advance already exists as a title, so it keeps that title's number and takes none from
    // t.proximo. AdicionaNoVencimento recognises it later by sequencialTitulo, which stays 0 in
    // generated rows.
    r.sequencial = r.sequencialTitulo = a.sequencialTitulo;
    r.aprovado = a.aprovacao;
    r.adiantamento = 1;
    t.linhas.push_back(std::move(r));
}

std::string AdicionaNoVencimento(TitulosImportacao& t, const std::vector<Adiantamento>& selecionados,
                                 core::Currency totalNota) {
    if (selecionados.empty()) return "ATENÇÃO: É necessário selecionar o(s) Titulo(s) !";
    // The sum is tested only for two or more titles, since a single one is cut to the invoice
    // total by AdicionaAdiantamento. With a total of 100.00, a single title of 110.00 enters as
    // 100.00, while 60.00 and 50.00 together are refused. These tests run before any row is
    // appended.
    if (selecionados.size() > 1) {
        core::Currency soma;
        for (const Adiantamento& a : selecionados) soma += a.valorAberto;
        // Zero against zero would pass the comparison below, so it is refused here with its own
        // message.
        if (soma == core::Currency() && totalNota == core::Currency())
            return "Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!";
        if (soma > totalNota)
            return "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total "
                   "da nota!";
    }
    for (const Adiantamento& a : selecionados) {
        // The search covers rows appended earlier in this same loop too, so a title selected twice
        // enters once.
        const bool jaNaNota = std::any_of(t.linhas.begin(), t.linhas.end(), [&](const TituloImportacao& l) {
            return l.sequencialTitulo == a.sequencialTitulo;
        });
        // A title already on the invoice is skipped before the settlement test, so it cannot stop
        // the ones after it.
        if (jaNaNota) continue;
        if (!a.liquidado)
            return "O adiantamento não está liquidado! Efetue a liquidação deste título (" + a.numero +
                   ") para poder inclui-lo nos Vencimentos desta Nota!";
        AdicionaAdiantamento(t, a, totalNota, a.fornecedor, a.razaoSocial);
    }
    return {};
}

namespace {

// A CT-e's titles without a carrier's plan: one per duplicate (cobr/dup), of its value less
// what the advances cover, due on its date; the invoice node (cobr/fat) of its original value
// at the issue date only where there is no duplicate. Each of those nodes taken as the invoice
// made titles of nothing beside the invoice's whole value due before the entry.
void TitulosCobrancaCte(TitulosImportacao& t, const DocumentoFornecedor& d, std::int64_t fornecedor,
                        const std::string& nome, core::Currency adiantado, const std::string& numero) {
    const bool temDuplicata = std::any_of(d.cobranca.begin(), d.cobranca.end(),
                                          [](const Cobranca& c) { return c.elemento == "dup"; });
    for (const Cobranca& c : d.cobranca) {
        // One kind of node is used for the whole document, so the invoice node and its duplicates
        // do not both produce titles.
        if (c.elemento != (temDuplicata ? "dup" : "fat")) continue;
        TituloImportacao r = Titulo(t, fornecedor, nome);
        const Decimal& valor = temDuplicata ? c.valor : c.valorOriginal;
        // An empty value leaves the optional unset, which keeps "no value given" distinct from a
        // value of zero.
        if (!valor.Vazio()) r.valor = valor.Moeda() - adiantado;
        r.numeroDuplicata = numero;
        r.vencimento = temDuplicata ? c.vencimento : d.emissao;
        t.linhas.push_back(std::move(r));
    }
}

}  // namespace

// Reads the advances from t, so they must be appended before this call. Rows are added to the list
// and nothing is cleared, so a second call would append the instalments again.
void GeraParcelas(TitulosImportacao& t, const DocumentoFornecedor& d, std::int64_t fornecedor,
                  const std::string& nome, const std::optional<PlanoTransportadora>& plano) {
    const core::Currency total = d.total.Moeda();
    const core::Currency adiantado = t.Adiantamentos();
    // A zero total does not stop here: even with no advances, 0 >= 0 would hold and the document's
    // nodes would never be read.
    if (total != core::Currency() && adiantado >= total) return;
    if (d.especie == Especie::NFe) {
        for (const Cobranca& c : d.cobranca) {
            if (c.elemento != "dup") continue;
            TituloImportacao r = Titulo(t, fornecedor, nome);
            if (!c.valor.Vazio()) r.valor = c.valor.Moeda() - adiantado;
            r.numeroDuplicata = c.numero;
            r.vencimento = c.vencimento;
            t.linhas.push_back(std::move(r));
        }
        return;
    }
    if (!plano) {
        TitulosCobrancaCte(t, d, fornecedor, nome, adiantado, d.numero);
        return;
    }
    // The plan's percentages apply to what the advances leave, not to the full total.
    const core::Currency base = total - adiantado;
    core::Currency soma;
    core::TDateTime emissao = 0;
    const bool temEmissao = LeData(d.emissao, emissao);
    for (const ParcelaTransportadora& p : plano->parcelas) {
        core::Currency valor;
        // Under criterion "S" the last instalment takes the remainder, so rounding loses no cent.
        // Example: total 1000.00 with 100.00 advanced gives a base of 900.00; two instalments at
        // 33.33% are 299.97 each, and the third is 900.00 - 599.94 = 300.06. This relies on the
        // last instalment coming after the others in the plan. Under any other criterion it is a
        // percentage like the rest.
        if (plano->criterio == "S" && p.numero == plano->ultimaParcela) {
            valor = base - soma;
        } else {
            valor = PercentualCentavos(base, p.percentual, false);
            soma += valor;
        }
        // Tested before Titulo is called, so an instalment of nothing uses no sequence number.
        if (valor <= core::Currency()) continue;
        TituloImportacao r = Titulo(t, fornecedor, nome);
        r.valor = valor;
        r.numeroDuplicata = d.numero;
        // A TDateTime counts days, so the term is simply added: issued 10/03/2024 with 30 days
        // gives 09/04/2024. Without a readable issue date the due date stays empty, but the title
        // is still made.
        r.vencimento = temEmissao ? core::FormatDateTime("dd/mm/yyyy", emissao + p.diasVencimento) : std::string();
        // Only instalment 1 of a plan with more than one is marked approved, and only under
        // criterion "S".
        r.aprovado = plano->criterio == "S" && p.numero == 1 && plano->ultimaParcela > 1 ? 1 : 0;
        t.linhas.push_back(std::move(r));
    }
}

// Reads the current row without moving the cursor, so the caller must have the list on a valid
// row. The approval comes from a second query, run once per call.
Adiantamento LeAdiantamento(db::DataSet& q) {
    Adiantamento a;
    a.sequencialTitulo = q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    a.fornecedor = q.FieldByName("CODIGO_FORNECEDOR")->AsInteger();
    a.numero = q.FieldByName("NUMERO_TITULO")->AsString();
    a.razaoSocial = q.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString();
    // A title without a due date keeps an empty text.
    if (!q.FieldByName("DATA_VENCIMENTO")->IsNull())
        a.vencimento = core::FormatDateTime("dd/mm/yyyy", q.FieldByName("DATA_VENCIMENTO")->AsDateTime());
    // The field arrives as a binary float; rounding to the cent makes it exact before it is summed
    // and compared with the invoice total.
    a.valorAberto = core::Currency(q.FieldByName("VALOR_ABERTO")->AsFloat()).RoundToCentsHalfEven();
    // A settlement date is the sign that the advance was settled. AdicionaNoVencimento refuses the
    // title when it is false.
    a.liquidado = !q.FieldByName("DATA_BAIXA")->IsNull();
    auto aprovacao = NovaQuery(CargaDocumentoFornecedor_sql::Q_AprovacaoTitulo);
    aprovacao->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(a.sequencialTitulo);
    aprovacao->Open();
    a.aprovacao = aprovacao->IsEmpty() ? 0 : static_cast<int>(aprovacao->Fields(0)->AsInteger());
    return a;
}

std::vector<Adiantamento> TitulosAdiantamento(const std::string& cnpjFornecedor, std::int64_t empresa,
                                              const std::vector<std::int64_t>& fora) {
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Titulo_Adiantamento_sql::Q_Titulo_Adiantamento);
    q->ParamByName("CGC_FORNECEDOR")->SetAsString(cnpjFornecedor);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->Open();
    std::vector<Adiantamento> r;
    for (; !q->Eof(); q->Next()) {
        const std::int64_t seq = q->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
        // Excluded titles are dropped before LeAdiantamento, which saves its approval query for
        // them.
        if (std::find(fora.begin(), fora.end(), seq) != fora.end()) continue;
        r.push_back(LeAdiantamento(*q));
    }
    return r;
}

std::optional<PlanoTransportadora> PlanoDaTransportadora(std::int64_t fornecedor, std::int64_t categoria) {
    auto q = NovaQuery(CargaDocumentoFornecedor_sql::Q_VerificaTransportadora);
    q->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(fornecedor);
    q->ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsInteger(categoria);
    q->Open();
    // The flag is read from the first row and stands for the whole plan. No row and a flag other
    // than 1 both come back as no plan, and the callers then use the payment nodes.
    if (q->IsEmpty() || q->FieldByName("GERA_TITULO_FRETE_AUTO")->AsInteger() != 1) return std::nullopt;
    PlanoTransportadora p;
    // Criterion, name and last instalment are taken from the first row, before the loop moves the
    // cursor; each row, the first included, then gives one instalment.
    p.criterio = q->FieldByName("CRITERIO_APROVACAO_PARCELAS")->AsString();
    p.razaoSocial = q->FieldByName("RAZAO_SOCIAL")->AsString();
    p.ultimaParcela = static_cast<int>(q->FieldByName("ULTIMA_PARCELA")->AsInteger());
    for (; !q->Eof(); q->Next()) {
        ParcelaTransportadora x;
        x.numero = static_cast<int>(q->FieldByName("NUMERO")->AsInteger());
        if (!q->FieldByName("PERCENTUAL")->IsNull())
            core::Currency::TryParse(core::DecimalText(q->FieldByName("PERCENTUAL")->AsFloat()), '.', x.percentual);
        x.diasVencimento = static_cast<int>(q->FieldByName("DIAS_VENCIMENTO")->AsInteger());
        p.parcelas.push_back(x);
    }
    return p;
}

void RegeneraTitulosCte(TitulosImportacao& t, const DocumentoFornecedor& d, std::int64_t fornecedor,
                        const std::string& nome, const std::optional<PlanoTransportadora>& plano) {
    // Clearing comes before the document type is tested, so for anything but a CT-e the call ends
    // with an empty list. The assignment also restores proximo to 1, which is why it is set to 0
    // afterwards.
    t = {};
    t.proximo = 0;
    if (d.especie != Especie::CTe) return;
    // The carrier's name from the plan is preferred; nome is used when there is no plan or its
    // name is empty.
    const std::string razao = plano && !plano->razaoSocial.empty() ? plano->razaoSocial : nome;
    if (!plano) {
        // The advances went with the old rows, so nothing is deducted. The number is cut to its
        // first seven characters: "123456789" becomes "1234567", and a shorter one stays whole.
        TitulosCobrancaCte(t, d, fornecedor, razao, core::Currency(), d.numero.substr(0, 7));
        return;
    }
    const core::Currency total = d.total.Moeda();
    core::Currency soma;
    core::TDateTime emissao = 0;
    const bool temEmissao = LeData(d.emissao, emissao);
    for (const ParcelaTransportadora& p : plano->parcelas) {
        core::Currency valor;
        // Unlike GeraParcelas, this does not look at the criterion. For a total of 100.00 in three
        // instalments at 33.33%, the rows are 33.33, 33.33 and 33.34. A plan without instalments
        // has number 0 equal to ultimaParcela 0, so its single row takes the whole total.
        if (p.numero == plano->ultimaParcela) {
            valor = total - soma;
        } else {
            valor = PercentualCentavos(total, p.percentual, false);
            soma += valor;
        }
        if (valor <= core::Currency()) continue;
        TituloImportacao r = Titulo(t, fornecedor, razao);
        r.valor = valor;
        r.numeroDuplicata = d.numero.substr(0, 7);
        r.vencimento = temEmissao ? core::FormatDateTime("dd/mm/yyyy", emissao + p.diasVencimento) : std::string();
        r.aprovado = p.numero == 1 && plano->ultimaParcela > 1 ? 1 : 0;
        t.linhas.push_back(std::move(r));
    }
}

std::vector<DocumentoRelacionado> DocumentosRelacionados(const DocumentoFornecedor& d, std::int64_t empresa) {
    std::vector<DocumentoRelacionado> r;
    if (d.especie != Especie::CTe) return r;
    // One query object serves all the documents; it is closed and given new parameters for each
    // key.
    auto q = NovaQuery(CargaDocumentoFornecedor_sql::Q_BuscaNfe);
    for (const DocumentoTransportado& t : d.documentos) {
        DocumentoRelacionado x;
        // A paper document has no key to look up, so its row is filled from the CT-e alone. Models
        // other than 01 and 04 leave the kind empty.
        if (!t.eletronico) {
            x.dataEmissao = t.emissao;
            x.serie = t.serie;
            x.nota = t.numero;
            x.modelo = t.modelo;
            x.valor = t.valor.Texto();
            if (t.modelo == "01" || t.modelo == "1") x.especie = "NF";
            if (t.modelo == "04" || t.modelo == "4") x.especie = "NFP";
            r.push_back(std::move(x));
            continue;
        }
        x.chaveAcesso = t.chave;
        x.especie = x.modelo = "NFe";
        q->Close();
        q->ParamByName("CHAVE_ACESSO")->SetAsString(t.chave);
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
        q->Open();
        // When the company has no invoice with that key, the row is still listed, with only the
        // key, kind and model filled.
        if (!q->IsEmpty()) {
            if (!q->FieldByName("DATA_EMISSAO")->IsNull())
                x.dataEmissao = core::FormatDateTime("dd/mm/yyyy", q->FieldByName("DATA_EMISSAO")->AsDateTime());
            x.serie = q->FieldByName("SERIE")->AsString();
            x.nota = q->FieldByName("NUMERO_DOCUMENTO")->AsString();
        }
        r.push_back(std::move(x));
    }
    return r;
}

}  // namespace xmlimport
