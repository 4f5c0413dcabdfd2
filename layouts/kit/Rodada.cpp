// The run of an outgoing-invoice layout (Rodada.h); statements in NotaSaida.sql.
#include "layouts/kit/Rodada.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/NotaSaida.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

namespace layouts {

namespace sql = NotaSaida_sql;

// Builds the name-to-field table that rows share: sorted by upper-case name, each pair holding the
// field's index in the query. Fields NOTA, SERIE, NOTA (0, 1, 2) sort to NOTA 0, NOTA 2, SERIE 1
// and end as NOTA 2, SERIE 1.
std::shared_ptr<const TLinha::TColunas> TLinha::ColunasDe(const db::DataSet& dados) {
    auto colunas = std::make_shared<TColunas>();
    colunas->reserve(static_cast<std::size_t>(dados.FieldCount()));
    for (int i = 0; i < dados.FieldCount(); ++i)
        colunas->emplace_back(core::UpperCase(dados.Fields(i)->FieldName()), i);
    // Of one name the last field stays, as a row written column by column keeps it.
    std::stable_sort(colunas->begin(), colunas->end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto repetida = [](const auto& a, const auto& b) { return a.first == b.first; };
    auto fim = colunas->end();
    for (auto it = colunas->begin(); it != fim;) {
        // The stable sort left equal names in field order, so the last of the group is the last
        // field of the query.
        auto ultima = it;
        while (ultima + 1 != fim && repetida(*ultima, *(ultima + 1))) ++ultima;
        if (ultima != it) {
            *it = *ultima;
            // Closes the gap left by the dropped duplicates and pulls the end back; what lies past
            // `fim` is erased after the loop.
            fim = std::move(ultima + 1, fim, it + 1);
        }
        ++it;
    }
    colunas->erase(fim, colunas->end());
    // Must follow the erase: the index stores positions in the final list.
    colunas->Indexa();
    return colunas;
}

namespace {

// A name's length and its first and last eight bytes: what tells one column of a query
// from another (a name that does not tell is found a place further).
std::size_t Espalha(std::string_view nome) {
    // Two names of equal length with the same first and last eight bytes get the same hash. That
    // costs an extra step but gives no wrong answer, because `Posicao` compares the whole name.
    std::uint64_t inicio = 0, fim = 0;
    const std::size_t n = nome.size();
    if (n >= 8) {
        std::memcpy(&inicio, nome.data(), 8);
        std::memcpy(&fim, nome.data() + n - 8, 8);
    } else {
        // A name under eight bytes fits whole in `inicio`; its length is still mixed in through
        // `fim + n`.
        for (std::size_t i = 0; i < n; ++i) inicio = inicio << 8 | static_cast<unsigned char>(nome[i]);
    }
    const std::uint64_t h = (inicio * 0x9E3779B97F4A7C15ull) ^ ((fim + n) * 0xC2B2AE3D27D4EB4Full);
    return static_cast<std::size_t>(h ^ (h >> 29));
}

}  // namespace

// Open-addressing table of positions, -1 marking a free place. Its size is a power of two so that
// `n - 1` works as a mask, and at least twice the columns, so a search meets a free place and
// stops: 20 columns need 40 and get 64.
void TLinha::TColunas::Indexa() {
    std::size_t n = 8;
    while (n < 2 * size()) n *= 2;
    lugares_.assign(n, -1);
    for (std::size_t i = 0; i < size(); ++i) {
        std::size_t h = Espalha((*this)[i].first) & (n - 1);
        while (lugares_[h] >= 0) h = (h + 1) & (n - 1);
        lugares_[h] = static_cast<int>(i);
    }
}

// Returns the place in the sorted list, not the field's index, or -1. The match is exact, so
// `coluna` must be given in upper case.
int TLinha::TColunas::Posicao(std::string_view coluna) const {
    if (!lugares_.empty()) {
        const std::size_t mascara = lugares_.size() - 1;
        for (std::size_t h = Espalha(coluna) & mascara; lugares_[h] >= 0; h = (h + 1) & mascara)
            if ((*this)[static_cast<std::size_t>(lugares_[h])].first == coluna) return lugares_[h];
        return -1;
    }
    // A list that was not indexed is searched by halves, which relies on its being sorted by name.
    auto it = std::lower_bound(begin(), end(), coluna, [](const auto& c, std::string_view nome) { return c.first < nome; });
    return it == end() || it->first != coluna ? -1 : static_cast<int>(it - begin());
}

TLinha::TLinha(const db::DataSet& dados) : TLinha(dados, ColunasDe(dados)) {}

// The values lie in the query's field order while the columns are sorted by name; the second
// member of each pair joins the two. `colunas` must therefore come from the same query.
TLinha::TLinha(const db::DataSet& dados, std::shared_ptr<const TColunas> colunas) : colunas_(std::move(colunas)) {
    dados.CurrentValues(valores_);
}

TLinha::TLinha(std::shared_ptr<const TColunas> colunas, std::vector<db::Value> valores)
    : colunas_(std::move(colunas)), valores_(std::move(valores)) {}

db::Value TLinha::ValorDe(std::string_view coluna) const {
    const db::Value* v = Valor(coluna);
    return v ? *v : db::Value();
}

// The pointer is into this row's own values, so it holds only as long as the row does. Null means
// there is no row; a column that is null in the database gives a pointer to a null value.
const db::Value* TLinha::Valor(std::string_view coluna) const {
    // No row at all answers empty; a row of a query that lacks the column is a misspelled
    // or forgotten column, which would print blank: refused.
    if (!colunas_ || colunas_->empty()) return nullptr;
    const int posicao = colunas_->Posicao(coluna);
    if (posicao < 0) throw core::Exception("A consulta da impressão não traz a coluna " + std::string(coluna) + ".");
    // Two steps: the place in the sorted list gives the field's index, and that index gives the
    // value.
    return &valores_[static_cast<std::size_t>((*colunas_)[static_cast<std::size_t>(posicao)].second)];
}

std::vector<std::string> TLinha::Colunas() const {
    std::vector<std::string> c;
    if (colunas_)
        for (const auto& [nome, campo] : *colunas_) c.push_back(nome);
    return c;
}

bool TLinha::Nulo(std::string_view coluna) const {
    const db::Value* v = Valor(coluna);
    return !v || v->IsNull();
}

// Null, or no row, prints as empty text. A float keeps up to ten decimals without trailing zeros,
// so 3.0 prints as 3.
std::string TLinha::Texto(std::string_view coluna) const {
    const db::Value* valor = Valor(coluna);
    if (!valor || valor->IsNull()) return "";
    const db::Value& v = *valor;
    if (v.IsText()) return v.Text();
    if (v.IsInteger()) return std::to_string(v.Integer());
    if (v.IsFloat()) return core::FormatFloat("0.##########", v.Float());
    return "";
}

// Null, no row and text that is not a number all give 0; where that differs from a real zero, ask
// `Nulo` first.
double TLinha::Numero(std::string_view coluna) const {
    const db::Value* valor = Valor(coluna);
    if (!valor || valor->IsNull()) return 0;
    const db::Value& v = *valor;
    if (v.IsInteger()) return static_cast<double>(v.Integer());
    if (v.IsFloat()) return v.Float();
    double d = 0;
    return v.IsText() && core::TryStrToFloat(v.Text(), d) ? d : 0;
}

// A float key loses its fraction (12.9 gives 12), and null or unreadable text gives 0.
std::int64_t TLinha::Chave(std::string_view coluna) const {
    const db::Value* valor = Valor(coluna);
    if (!valor || valor->IsNull()) return 0;
    const db::Value& v = *valor;
    if (v.IsInteger()) return v.Integer();
    if (v.IsFloat()) return static_cast<std::int64_t>(v.Float());
    std::int64_t k = 0;
    return v.IsText() && core::TryStrToInt64(v.Text(), k) ? k : 0;
}

// Walks the query from its first row and leaves it at the end, so a caller that needs the current
// row must read it before.
std::vector<TLinha> Linhas(db::DataSet& dados) {
    std::vector<TLinha> linhas;
    // A negative count would turn into a huge size once cast, hence the floor of zero.
    if (dados.Active()) linhas.reserve(static_cast<std::size_t>(std::max(dados.RecordCount(), 0)));
    std::shared_ptr<const TLinha::TColunas> colunas;
    for (dados.First(); !dados.Eof(); dados.Next()) {
        // Made once, at the first row, and shared by the rest, so the names are neither read nor
        // sorted again for each row.
        if (!colunas) colunas = TLinha::ColunasDe(dados);
        linhas.emplace_back(dados, colunas);
    }
    return linhas;
}

// Copies what the run needs from the window. With the list closed or empty, the members taken from
// the current note keep their defaults.
TJanelaNotas LeJanela(TF_Nota_Faturada& f) {
    TJanelaNotas j;
    db::DataSet& lista = *f.Q_Nota_Fiscal;
    if (lista.Active() && !lista.IsEmpty()) {
        TLinha atual(lista);
        j.notaAtual = atual.Chave("SEQUENCIAL_NOTA_SAIDA");
        j.empresaLista = atual.Chave("CODIGO_EMPRESA");
        j.sif = atual.Texto("SIF");
        j.razaoSocialEmpresa = atual.Texto("RAZAO_SOCIAL_EMPRESA");
    }
    // A check query that is missing, closed or empty counts as no.
    auto conta = [](db::DataSet* q) {
        return q && q->Active() && !q->IsEmpty() && q->FieldByName("QUANTIDADE")->AsInteger() > 0;
    };
    j.marchant = conta(f.Q_VerificaMarchant) || conta(f.Q_VerificaDistribuicao);
    j.controlaFormulario = f.controla_formulario;
    j.numeroInicial = f.numero_nota_inicial;
    // Points into the window, which must outlive the returned value.
    j.job = &f.RDprint;
    return j;
}

namespace {

// Only reads the next number and reserves nothing. A company without a sequence stops the run with
// a warning. The floor wins when it is higher: next 1200 with a floor of 1500 gives 1500.
std::int64_t Proximo(db::Database& banco, std::int64_t empresa, const TPisoNumero& piso) {
    TComando q(sql::ProximaNota, &banco);
    q->ParamByName("empresa")->SetAsInteger(empresa);
    q->Open();
    if (q->IsEmpty() || q->FieldByName("PROXIMA_NOTA")->IsNull())
        core::ShowAndAbort("Não há sequência de notas cadastrada para a empresa " + std::to_string(empresa) + ".",
                           core::MsgKind::Warning);
    const std::int64_t numero = q->FieldByName("PROXIMA_NOTA")->AsInteger();
    return piso ? std::max(numero, piso(banco, empresa)) : numero;
}

}  // namespace

// Opens no transaction of its own, so that callers can group several statements in theirs.
void ExecutaNoBanco(db::Database& banco, const std::vector<std::string>& texto,
                    const std::vector<std::pair<const char*, db::Value>>& binds) {
    TComando q(texto, &banco);
    AtribuiBinds(*q, binds);
    q->ExecSQL();
}

// Reads and writes the sequence in one short transaction, committed before the note is printed; a
// job that then fails has to give the number back with `DevolveNumero`.
std::int64_t ReservaNumero(db::Database& banco, std::int64_t empresa, const TPisoNumero& piso,
                           std::int64_t* anterior) {
    db::Transaction t(banco);
    // Comes before the read: otherwise two stations could read the same next number and both take
    // it.
    ExecutaNoBanco(banco, sql::Travamento, {});
    const std::int64_t proximo = Proximo(banco, empresa, {});
    // Taken before the floor is applied, so giving back returns to where the sequence really
    // stood: next 101 with a floor of 150 reserves 150 and leaves `anterior` at 100.
    if (anterior) *anterior = proximo - 1;
    const std::int64_t numero = piso ? std::max(proximo, piso(banco, empresa)) : proximo;
    ExecutaNoBanco(banco, sql::ReservaNota, {{"nota", db::Value(numero)}, {"empresa", db::Value(empresa)}});
    t.Commit();
    return numero;
}

std::int64_t ProximoNumero(db::Database& banco, std::int64_t empresa, const TPisoNumero& piso) {
    return Proximo(banco, empresa, piso);
}

void DevolveNumero(db::Database& banco, std::int64_t empresa, std::int64_t numero) {
    db::Transaction t(banco);
    ExecutaNoBanco(banco, sql::DevolveNota, {{"nota", db::Value(numero)}, {"empresa", db::Value(empresa)}});
    t.Commit();
}

// The form for a reserved number: it also binds the value the sequence had before, which need not
// be `numero - 1` when a floor raised the number.
void DevolveNumero(db::Database& banco, std::int64_t empresa, std::int64_t numero, std::int64_t anterior) {
    db::Transaction t(banco);
    ExecutaNoBanco(banco, sql::DevolveNotaAnterior,
                   {{"anterior", db::Value(anterior)}, {"nota", db::Value(numero)}, {"empresa", db::Value(empresa)}});
    t.Commit();
}

// True for 1000000 and 23000000, false for 1000001. Zero and anything up to 999999 are left out by
// the first test.
bool TerminaEmSeisZeros(std::int64_t numero) { return numero > 999999 && numero % 1000000 == 0; }

// A shown job only computes numbers and remembers the last per company; a job to be printed
// reserves each one in the database and lists it for `Devolve`.
std::int64_t TNumerosDoJob::Proximo(std::int64_t empresa, bool pulaZeros) {
    if (!reserva_) {
        // Shown only: the numbers the notes would take, one after the other.
        auto it = mostrados_.find(empresa);
        // The database is read for a company's first note, and for every note when reading ahead
        // is off; otherwise the last number shown moves on by one.
        std::int64_t n = it == mostrados_.end() || !adianta_ ? ProximoNumero(banco_, empresa, piso_) : it->second + 1;
        if (pulaZeros && TerminaEmSeisZeros(n)) n++;
        mostrados_[empresa] = n;
        return n;
    }
    std::int64_t anterior = 0;
    std::int64_t n = ReservaNumero(banco_, empresa, piso_, &anterior);
    // Listed before a second number is drawn, so that both go back if that draw fails.
    reservas_.push_back({empresa, n, anterior});
    // The number passed over stays reserved and listed. From 1999999 the job reserves 2000000
    // (anterior 1999999) and then 2000001 (anterior 2000000), and prints 2000001.
    if (pulaZeros && TerminaEmSeisZeros(n)) {
        n = ReservaNumero(banco_, empresa, piso_, &anterior);
        reservas_.push_back({empresa, n, anterior});
    }
    return n;
}

// The order matters in that example: 2000001 goes back to 2000000 first, and only then does
// 2000000 match and go back to 1999999.
void TNumerosDoJob::Devolve() {
    // Last first, each to where the sequence stood before it, only while the sequence still
    // stands at it.
    for (auto r = reservas_.rbegin(); r != reservas_.rend(); ++r)
        DevolveNumero(banco_, r->empresa, r->numero, r->anterior);
    // A second call then has nothing to give back.
    reservas_.clear();
}

// Records one printed note: the note, its order, its titles, the current account and the sequence
// change together or not at all. Any exception before the commit, the duplicate number's abort
// included, leaves without committing.
void GravaNota(db::Database& banco, const TGravacaoNota& g) {
    db::Transaction t(banco);
    // A typed number moves on by one per note whatever the company printed before: read
    // again under the lock, a number another note already keeps is never recorded twice.
    ExecutaNoBanco(banco, sql::Travamento, {});
    TComando q(sql::NumeroJaImpresso, &banco);
    AtribuiBinds(*q, {{"empresa", db::Value(g.empresa)},
                      {"nota", db::Value(g.numero)},
                      {"serie", db::Value(g.serie)},
                      {"especie", db::Value(g.especie)},
                      {"sequencial_nota_saida", db::Value(g.sequencial)}});
    q->Open();
    // The note's own key is bound too, along with company, number, series and kind, which together
    // say whose number is being looked for.
    if (q->FieldByName("QUANTIDADE")->AsInteger() > 0)
        core::ShowAndAbort("Já existe uma Nota impressa com o número " + std::to_string(g.numero) + " (empresa " +
                               std::to_string(g.empresa) + ", série " + g.serie + ", espécie " + g.especie +
                               "): a nota não foi gravada.",
                           core::MsgKind::Error);
    ExecutaNoBanco(banco, sql::GravaNota,
            {{"nota", db::Value(g.numero)},
             {"serie", db::Value(g.serie)},
             {"especie", db::Value(g.especie)},
             {"sequencial_nota_saida", db::Value(g.sequencial)}});
    ExecutaNoBanco(banco, sql::GravaPedido, {{"sequencial_pedido", db::Value(g.pedido)}});
    // Here and in the current account the number is bound as text, while the note and the sequence
    // take it as an integer.
    ExecutaNoBanco(banco, sql::Q_Atualiza_Titulo,
            {{"nota", db::Value(std::to_string(g.numero))},
             {"sequencial_pedido", db::Value(g.pedido)},
             {"sequencial_nota_saida", db::Value(g.sequencial)}});
    ExecutaNoBanco(banco, sql::GravaContaCorrente,
            {{"nota", db::Value(std::to_string(g.numero))}, {"sequencial_nota_saida", db::Value(g.sequencial)}});
    ExecutaNoBanco(banco, sql::GravaSequencia, {{"nota", db::Value(g.numero)}, {"empresa", db::Value(g.empresa)}});
    t.Commit();
}

void AplicaGeometria(print::TRDprint& job, const TGeometria& g) {
    job.SetTamanhoQteLinhas(g.linhas);
    job.SetTamanhoQteColunas(g.colunas);
    job.SetTamanhoQteLPP(g.lpp);
    job.SetFonteTamanhoPadrao(g.fonte);
    job.SetUsaGerenciadorImpr(g.gerenciador);
}

// The limit itself still fits: with 20, a body of 20 lines passes and one of 21 raises. `Executa`
// catches this type apart from other errors, drops the job and tells the user.
void VerificaCorpo(const TPagina& pagina, int limite) {
    if (pagina.linhasCorpo > limite) throw EGuardaCorpo{};
}

// Zero takes numbers from the company's sequence, a positive value uses the typed number and moves
// it on, and a negative one prints the typed number on every note.
TNumeracao NumeracaoDaJanela(const TJanelaNotas& janela, std::int64_t inicial) {
    TNumeracao n;
    n.inicial = inicial;
    if (janela.controlaFormulario == 0) n.origem = TNumeracao::Origem::Sequencia;
    else if (janela.controlaFormulario > 0) n.origem = TNumeracao::Origem::Digitado;
    else n.origem = TNumeracao::Origem::Fixo;
    return n;
}

// Filled by position, so the order here must follow the members of TGravacaoNota.
TGravacaoNota GravacaoDaNota(const TLinha& nota, std::int64_t numero, const std::string& serie) {
    return {nota.Chave("SEQUENCIAL_NOTA_SAIDA"), nota.Chave("CODIGO_EMPRESA"), nota.Chave("SEQUENCIAL_PEDIDO"), numero,
            serie, nota.Texto("ESPECIE_CATEGORIA")};
}

// Describes the notes' run as data and hooks and hands it to ExecutaRodada. `r` is filled even
// when the run throws, so the caller can still update its window.
void ImprimeNotas(const TJanelaNotas& janela, const TLayoutNota& layout, TResultadoRodada& r, TF_Nota_Faturada** rota) {
    r.numeroInicial = janela.numeroInicial;
    // A company with its own route is sent to that destination and the run is aborted before any
    // job opens or any number is drawn. Without `rota` the routes are ignored.
    if (rota && !layout.rotas.empty()) {
        const std::int64_t empresa = EmpresaDaNota(janela.notaAtual);
        for (const auto& [e, destino] : layout.rotas)
            if (e == empresa) {
                destino(*rota);
                core::Abort();
            }
    }
    // Filled by the `documentos` hook and read by the others through references. This works
    // because the run calls that hook before any other that takes an index, and ends before these
    // locals do.
    std::vector<TLinha> notas;
    TLeiturasDaRodada leituras;
    TRodadaImpressao rodada;
    rodada.jobs = TJobs::PorDocumento;
    rodada.setup = TSetup::Abertura;
    rodada.previaSemImprimir = true;
    rodada.geometria = [&](print::TRDprint& job) { AplicaGeometria(job, layout.geometria); };
    rodada.numeracao = NumeracaoDaJanela(janela, janela.numeroInicial);
    rodada.documentos = [&] {
        notas = Notas();
        leituras.Notas(notas);
        // The form's maps against what the queries return, before anything prints.
        if (!notas.empty()) CarregaLayout(layout, notas.front().Colunas());
        return static_cast<int>(notas.size());
    };
    rodada.documento = [&](int i, bool mostrada) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        const bool impressa = nota.Texto("SITUACAO") == "I";
        return TDocumento{nota.Chave("CODIGO_EMPRESA"), nota.Chave("NOTA_SAIDA"), !impressa, !mostrada && !impressa};
    };
    TFimRodada fim;
    rodada.imprime = [&](int i, std::int64_t numero) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        leituras.Alcanca(static_cast<std::size_t>(i));
        TPagina pagina{*janela.job};
        // `extenso` goes in from the result and comes back after the layout ran, so each note
        // starts from what the one before left.
        TNotaImpressa n{pagina, nota, janela, numero, Suframa(nota), r.extenso};
        layout.imprime(n);
        r.extenso = n.extenso;
    };
    rodada.grava = [&](db::Database& banco, int i, std::int64_t numero) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        GravaNota(banco, GravacaoDaNota(nota, numero, nota.Texto("SERIE_CATEGORIA")));
        // Reached only when the recording did not throw.
        leituras.NotaGravada(numero);
    };
    try {
        ExecutaRodada(*janela.job, rodada, fim);
    } catch (...) {
        // Jobs done before the stop may have moved the number on, so it is passed up before the
        // exception goes on.
        r.numeroInicial = fim.numeroJanela;
        throw;
    }
    r.numeroInicial = fim.numeroJanela;
}

// The window's entry point: reads the window, runs the notes and writes back the number and
// `extenso`. `janela` is a reference to the caller's pointer because a route's destination
// receives its address.
void ImprimeNotas(TF_Nota_Faturada*& janela, const TLayoutNota& layout) {
    TJanelaNotas j = LeJanela(*janela);
    TResultadoRodada r{j.numeroInicial, janela->extenso};
    // The notes recorded before a stop still moved the window's number on.
    auto devolve = [&] {
        janela->numero_nota_inicial = r.numeroInicial;
        janela->extenso = r.extenso;
    };
    try {
        ImprimeNotas(j, layout, r, &janela);
    } catch (...) {
        // Runs before the rethrow, so an aborted run also updates the window.
        devolve();
        throw;
    }
    devolve();
}

}  // namespace layouts
