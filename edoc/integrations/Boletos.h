#pragma once
// The boletos of the notes just sent, by the remittance type of the account that collects
// their titles: "SM" (and none) through the boleto window of receivables, "PM" and "PA"
// registered at the boleto-registration service. Both neighbours are reached through
// `ServicoBoletos`; the shipped one says they are not available in this installation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edoc/integrations/Integracoes.h"

namespace db {
class Database;
}

namespace edoc::integracoes {

enum class OperacaoBoleto { Enviar, Reenviar, Visualizar };

class ServicoBoletos {
public:
    virtual ~ServicoBoletos() = default;
    // The boleto window: generates (and with `enviar` sends) the boletos of the invoices
    // in key list 9 and the notes in key list 7 for the company; false on failure.
    virtual bool GerenciarGeracaoBoleto(std::int64_t empresa, OperacaoBoleto operacao, bool enviar,
                                        bool somenteLinhaDigitavel) = 0;
    // The registration client: registers the titles, then fetches and stores their
    // registered boletos, then prints them as one batch.
    virtual void IncluirBoletos(const std::vector<std::int64_t>& titulos, const Log& log) = 0;
    virtual void ConsultarSalvarBoletos(const std::vector<std::int64_t>& titulos) = 0;
    virtual void ImprimirBoletosLote(const std::vector<std::int64_t>& titulos) = 0;
    // The boleto window's trade bills of the invoices in key list 8 shown on the screen
    // ("Documentos" with the standard layout); the shipped service has no such window.
    virtual void VisualizarDuplicatas(std::int64_t empresa);
    // The manager's log, for what the boleto window tells it while it works.
    virtual void DefineLog(const Log&) {}
};

// The installation's boleto service: the one the module sets at its start (the boleto
// window of receivables), else the one that says it is not available.
using FabricaServicoBoletos = std::function<std::unique_ptr<ServicoBoletos>()>;
void DefineFabricaServicoBoletos(FabricaServicoBoletos fabrica);
std::unique_ptr<ServicoBoletos> NovoServicoBoletos();

// Each group of the titles of the notes in key list 7 (species, collecting account,
// Supplier Pay code) is homologated for boletos, unless Supplier Pay collects it; the first
// that is not ends the check with false (its warning tells the user which account).
bool BoletosContasHomologadas(db::Database& banco);

// Raises "... não está disponível nesta instalação." for every call.
std::unique_ptr<ServicoBoletos> ServicoBoletosIndisponivel();

// The notes just handled (`situacao`, `linhaDigitavel` read of each).
// `romaneios`: the load lists of the load-list tab (empty on the NF-e tab, where the
// titles are those of `notas`).
void TratarBoletosEnvio(db::Database& banco, const std::vector<NotaSelecionada>& notas,
                        const std::vector<std::int64_t>& romaneios, ServicoBoletos& servico, const Log& log);

// The receivables road (also the e-mail re-send's, with Reenviar).
void GerarBoletosNotas(db::Database& banco, const std::vector<NotaSelecionada>& notas, OperacaoBoleto operacao,
                       ServicoBoletos& servico, const Log& log);

// "SM", "PM", "PA", ...: the account of the first title to register; "SM" without one.
std::string TipoRemessaConta(db::Database& banco, const std::vector<std::int64_t>& titulos);

// The titles to register (collection species of type 'CO', not written off) of the
// invoices of the load lists, or of the notes when there is no load list.
std::vector<std::int64_t> TitulosParaRegistrar(db::Database& banco, const std::vector<NotaSelecionada>& notas,
                                         const std::vector<std::int64_t>& romaneios);

// The registration road.
void IncluirBoletosPlugBoleto(db::Database& banco, const std::vector<std::int64_t>& titulos, ServicoBoletos& servico,
                              const Log& log);

}  // namespace edoc::integracoes
