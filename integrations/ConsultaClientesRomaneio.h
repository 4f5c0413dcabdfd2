#pragma once
// The check of a load list's customers at the tax authority, shared by the two windows
// that run it (before invoicing, before expedition): which orders, the table of lines,
// the occurrences, blocks and order situations it writes. What differs between the two
// is a `GemeoConsultaSefaz`.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "integrations/ConsultaCadastro.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace integrations {

struct GemeoConsultaSefaz {
    const std::vector<std::string>* exigeConsulta;  // statement: does the load list need the check
    const std::vector<std::string>* pedidos;        // statement: the orders examined
    const std::vector<std::string>* situacao;       // statement: the order's situation column
    const char* linhaPessoaFisica;     // a customer who is not a legal entity
    const char* linhaDesconhecida;     // a lookup result the check does not know
};
extern const GemeoConsultaSefaz kConsultaFaturamento;
extern const GemeoConsultaSefaz kConsultaExpedicao;

// What the caller reads after the check.
struct ResultadoConsultaClientes {
    bool bloqueado = false;
    std::string sMsg;  // the blocked customers' codes, separated by a carriage return
    double qtdeNaoConsultado = 0;
};

// Where the check shows its progress and its lines.
struct TelaConsultaClientes {
    ui::Label* rotulo;
    ui::ProgressBar* barra;
    ui::RichEdit* resultado;
};

bool RomaneioExigeConsulta(const GemeoConsultaSefaz& gemeo, std::int64_t romaneio);

// The check of the load list's orders, line by line. A lookup that never reached an
// answer (settings, connection, time-out, HTTP error, the server's failure, an error of
// the lookup itself) counts as not consulted ("N"), so only the release right lets the
// load list through; a registration not enabled blocks the customer.
void ConsultarClientesRomaneio(const GemeoConsultaSefaz& gemeo, std::int64_t romaneio, ConsultaCadastro& consulta,
                               const TelaConsultaClientes& tela, ResultadoConsultaClientes& resultado);

// What both check windows hold and do: the outcome the callers read, the lookup, and the
// entry that shows the window when the load list needs the check and runs it once.
class TConsultaClienteSefazBase {
public:
    bool bloqueado = false;
    std::string sMsg;  // the blocked customers' codes, separated by a carriage return
    double qtdeNaoConsultado = 0;
    std::int64_t romaneioConsulta = 0;

    // The taxpayer lookup the check asks (tests hand in their own).
    void DefineConsulta(std::unique_ptr<ConsultaCadastro> consulta) { consulta_ = std::move(consulta); }

protected:
    TConsultaClienteSefazBase(const GemeoConsultaSefaz& gemeo, net::OpcoesHttp opcoes)
        : gemeo_(gemeo), consulta_(std::make_unique<ConsultaCadastro>(std::move(opcoes))) {}
    // Stores the load list and clears the outcome; when the load list needs the check,
    // `mostra` shows the window (whose activation runs it) and the check runs after it if
    // the window never became active.
    void Gerencia(std::int64_t romaneio, const std::function<void()>& mostra, const TelaConsultaClientes& tela);
    // The check, once per entry.
    void ExecutaUmaVez(const TelaConsultaClientes& tela);

private:
    const GemeoConsultaSefaz& gemeo_;
    std::unique_ptr<ConsultaCadastro> consulta_;
    bool consultado_ = false;
};

// "Consulta Automática Sefaz" and the connection failure's text, as written to occurrences.
inline constexpr const char* kHistoricoConsulta = "Consulta Automática Sefaz";
inline constexpr const char* kHistoricoSemConexao =
    "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com conexão na Internet.";

}  // namespace integrations
