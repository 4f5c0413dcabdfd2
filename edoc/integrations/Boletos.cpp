/*
 * Finds the titles behind a set of notes or romaneios and hands them to a slip service.
 * TratarBoletosEnvio picks the route by the remittance kind of the first title's account: "PM" and
 * "PA" register the titles through IncluirBoletosPlugBoleto, "SM" goes through GerarBoletosNotas,
 * and other kinds do nothing. The queries share numbered key lists in the database, 7 for notes, 9
 * for invoices and 13 for romaneios, so a list must be emptied and filled before the query that
 * reads it. The service comes from a registered factory or, without one, is an object whose
 * operations raise an error.
 */
#include "edoc/integrations/Boletos.h"

#include "edoc/integrations/Boletos.sql.h"
#include "edoc/integrations/Consulta.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalBoleto.h"

namespace edoc::integracoes {

namespace {

class Indisponivel : public ServicoBoletos {
public:
    bool GerenciarGeracaoBoleto(std::int64_t, OperacaoBoleto, bool, bool) override { Falha("A geração de boletos"); }
    void IncluirBoletos(const std::vector<std::int64_t>&, const Log&) override { Falha("O registro de boletos"); }
    void ConsultarSalvarBoletos(const std::vector<std::int64_t>&) override { Falha("O registro de boletos"); }
    void ImprimirBoletosLote(const std::vector<std::int64_t>&) override { Falha("O registro de boletos"); }

private:
    [[noreturn]] static void Falha(const std::string& o_que) {
        throw core::Exception(o_que + " não está disponível nesta instalação.");
    }
};

// Without a name the statement runs with no parameter. Ids travel as double, which is exact up to
// 2^53.
void Exec(db::Database& banco, const std::vector<std::string>& sql, const char* nome = nullptr, double valor = 0) {
    db::Query q(&banco);
    Texto(q, sql);
    if (nome) q.ParamByName(nome)->SetAsFloat(valor);
    q.ExecSQL();
}

// Opens the query itself, so it must come with its text and parameters set; only the first field
// is read.
std::vector<std::int64_t> Coluna(db::Query& q) {
    std::vector<std::int64_t> v;
    for (q.Open(); !q.Eof(); q.Next()) v.push_back(q.Fields(0)->AsInteger());
    return v;
}

}  // namespace

bool BoletosContasHomologadas(db::Database& banco) {
    db::Query q(&banco);
    Texto(q, Boletos_sql::ContasDosTitulos);
    for (q.Open(); !q.Eof(); q.Next()) {
        // An account with an authorisation code passes without further checks. The first other
        // account that is not approved decides for all, and no accounts at all count as approved.
        if (!q.FieldByName("SUPPLIER_CODIGO_AUTORIZACAO")->AsString().empty()) continue;
        if (!BoletoHomologado(q.FieldByName("CONTA_TEXTO")->AsString(), true,
                              q.FieldByName("ID_ESPECIE_COBRANCA")->AsInteger(), q.FieldByName("CONTA")->AsInteger()))
            return false;
    }
    return true;
}

namespace {

// Key list 9: the invoices of the authorised notes (key list 7) whose collection is not
// by cheque or card ('CA' species of the order).
int InvoicesParaBoleto(db::Database& banco) {
    db::Query q(&banco);
    Texto(q, Boletos_sql::InvoicesDasNotas);
    // The ids are gathered first and inserted afterwards, so no key is written while the rows are
    // still being read.
    std::vector<std::int64_t> notas;
    for (q.Open(); !q.Eof(); q.Next())
        if (q.FieldByName("DUPLICATA")->AsString() != "S") notas.push_back(q.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger());
    for (std::int64_t n : notas) InsereChave(banco, 9, n);
    return static_cast<int>(notas.size());
}

std::int64_t EmpresaDasNotas(const std::vector<NotaSelecionada>& notas) {
    // The last note decides the company for the whole run; 0 when there is none.
    return notas.empty() ? 0 : notas.back().codigoEmpresa;
}

// A failure leaves the title without a number; the inclusion reports it.
void GerarNossoNumero(db::Database& banco, std::int64_t titulo) {
    try {
        // A transaction per title, so one failure does not take back the numbers already given to
        // others.
        db::Transaction t(banco);
        db::Query q(&banco);
        Texto(q, Boletos_sql::GeraNossoNumero);
        q.ParamByName("TITULO")->SetAsInteger(titulo);
        q.ExecSQL();
        t.Commit();
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
    }
}

}  // namespace

std::unique_ptr<ServicoBoletos> ServicoBoletosIndisponivel() { return std::make_unique<Indisponivel>(); }

namespace {
FabricaServicoBoletos& Fabrica() {
    // Built at the first call, so a factory may be registered even while other static objects are
    // being set up.
    static FabricaServicoBoletos fabrica;
    return fabrica;
}
}  // namespace

void DefineFabricaServicoBoletos(FabricaServicoBoletos fabrica) { Fabrica() = std::move(fabrica); }

std::unique_ptr<ServicoBoletos> NovoServicoBoletos() {
    // An empty factory tests false, and then the service that raises errors is used.
    return Fabrica() ? Fabrica()() : ServicoBoletosIndisponivel();
}

void ServicoBoletos::VisualizarDuplicatas(std::int64_t) {
    throw core::Exception("A impressão de duplicatas não está disponível nesta instalação.");
}

std::vector<std::int64_t> TitulosParaRegistrar(db::Database& banco, const std::vector<NotaSelecionada>& notas,
                                         const std::vector<std::int64_t>& romaneios) {
    // The invoices go through key list 9, filled afresh for every run.
    EsvaziaChave(banco, 9);
    // Any romaneio takes precedence: the notes are then ignored altogether.
    if (!romaneios.empty()) {
        EsvaziaChave(banco, 13);
        for (std::int64_t r : romaneios) InsereChave(banco, 13, r);
        Exec(banco, Boletos_sql::InvoicesDosRomaneios);
    } else {
        for (const NotaSelecionada& n : notas)
            Exec(banco, Boletos_sql::InvoicesDaNota, "ID", n.idNotaFiscal);
    }
    db::Query q(&banco);
    Texto(q, Boletos_sql::TitulosParaRegistrar);
    std::vector<std::int64_t> titulos = Coluna(q);
    // The titles are already in the vector, so both lists can be emptied without losing them.
    EsvaziaChave(banco, 9);
    EsvaziaChave(banco, 13);
    return titulos;
}

std::string TipoRemessaConta(db::Database& banco, const std::vector<std::int64_t>& titulos) {
    // "SM" is the answer for no titles, for no row and for an empty kind alike. Otherwise the
    // first title speaks for all of them.
    if (titulos.empty()) return "SM";
    db::Query q(&banco);
    Texto(q, Boletos_sql::TipoRemessaConta);
    q.ParamByName("TITULO")->SetAsInteger(titulos.front());
    q.Open();
    const std::string tipo = q.Eof() ? std::string() : q.Fields(0)->AsString();
    return tipo.empty() ? "SM" : tipo;
}

void IncluirBoletosPlugBoleto(db::Database& banco, const std::vector<std::int64_t>& titulos, ServicoBoletos& servico,
                              const Log& log) {
    if (titulos.empty()) return;
    db::Query primeiro(&banco);
    Texto(primeiro, Boletos_sql::NumeroTituloBanco);
    primeiro.ParamByName("T")->SetAsInteger(titulos.front());
    primeiro.Open();
    // A lone "." counts as no number, just like an empty text. With three titles, a first one
    // holding "." sends all three to GerarNossoNumero; a first one with a number sends none,
    // whatever the others hold.
    const std::string numero = primeiro.Eof() ? std::string() : primeiro.Fields(0)->AsString();
    // The first title without its bank number makes every title of the run get one.
    if (numero.empty() || numero == ".")
        for (std::int64_t t : titulos) GerarNossoNumero(banco, t);
    log("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...", ui::clBlack);
    try {
        // Include, then query and save, then print: a failure in one step skips those after it and
        // ends up in the log.
        servico.IncluirBoletos(titulos, log);
        servico.ConsultarSalvarBoletos(titulos);
        servico.ImprimirBoletosLote(titulos);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        log(e.what(), ui::clRed);
    }
}

void GerarBoletosNotas(db::Database& banco, const std::vector<NotaSelecionada>& notas, OperacaoBoleto operacao,
                       ServicoBoletos& servico, const Log& log) {
    try {
        EsvaziaChave(banco, 7);
        // Key list 9 starts empty: what an earlier run left there is not this run's.
        EsvaziaChave(banco, 9);
        // Only notes whose situation begins with 'A' enter list 7; an empty situation is tested
        // first because its first letter is read.
        for (const NotaSelecionada& n : notas)
            if (!n.situacao.empty() && n.situacao[0] == 'A') InsereChave(banco, 7, n.idNotaFiscal);
        // Reads list 7 and fills list 9, so it has to run between the loop above and the title
        // query below.
        const int invoices = InvoicesParaBoleto(banco);
        db::Query titulos(&banco);
        Texto(titulos, Boletos_sql::TitulosDasInvoices);
        const std::string tipo = TipoRemessaConta(banco, Coluna(titulos));
        if (tipo == "SM" && invoices > 0) {
            log("", ui::clBlack);
            if (BoletosContasHomologadas(banco)) {
                log("Iniciando geração e envio dos Boletos...", ui::clBlack);
                // The log is handed over before the generation starts, so the service has it
                // during the work.
                servico.DefineLog(log);
                if (servico.GerenciarGeracaoBoleto(EmpresaDasNotas(notas), operacao, true, false))
                    log("Geração dos Boletos Concluída...", ui::clGreen);
                else
                    log("Falha no Envio dos Boletos!", ui::clRed);
            }
        }
    } catch (const core::EAbort&) {
        // The rethrow skips the clean-up at the end of the function, so the lists are emptied here
        // as well.
        EsvaziaChave(banco, 7);
        EsvaziaChave(banco, 9);
        throw;
    } catch (const std::exception& e) {
        log(e.what(), ui::clRed);
    }
    EsvaziaChave(banco, 7);
    EsvaziaChave(banco, 9);
}

void TratarBoletosEnvio(db::Database& banco, const std::vector<NotaSelecionada>& notas,
                        const std::vector<std::int64_t>& romaneios, ServicoBoletos& servico, const Log& log) {
    const std::string tipo = TipoRemessaConta(banco, TitulosParaRegistrar(banco, notas, romaneios));
    if (tipo == "PM" || tipo == "PA") {
        IncluirBoletosPlugBoleto(banco, TitulosParaRegistrar(banco, notas, romaneios), servico, log);
        return;
    }
    if (tipo != "SM") return;
    // The first note decides for the run: if it already has a linhaDigitavel, all slips are sent
    // again instead of for the first time.
    const bool reenvio = !notas.empty() && !notas.front().linhaDigitavel.empty();
    GerarBoletosNotas(banco, notas, reenvio ? OperacaoBoleto::Reenviar : OperacaoBoleto::Enviar, servico, log);
}

}  // namespace edoc::integracoes
