#pragma once
// The client of the boleto-registration service: titles registered one request each (the
// service's id and the account's remittance type written on the title), each registered
// title's boleto rendered, downloaded and stored in KORVA_FIN.TITULO_RECEBER_BOLETO, and one
// PDF of a whole set downloaded and opened or printed.
//
// The titles come as datasets (`ParametrosPlugBoleto`, `SolicitaPlugBoleto` over key list 10);
// a column the dataset lacks gives its field's default. Every request carries the three
// headers "cnpj-sh", "token-sh" and "cnpj-cedente"; the token is never logged, shown, stored
// nor put into an error text. TLS is always verified and plain HTTP goes only to a loopback
// address. A request that gets no answer in the settings' time (or is refused) is a
// Portuguese message naming the service, and nothing is written for that title.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"

namespace db {
class Database;
class DataSet;
class Query;
}  // namespace db

namespace plugboleto {

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One entry of a mapping: a dataset column (empty: none), its JSON type and field.
struct TDeDadosParaJSON {
    std::string NomeColunaDataSet;
    TJSONTipoCampo TipoDoCampoJSON;
    std::string NomeColunaAPI;
};

// The include request's 58 fields, in order, and the print request's one.
const std::vector<TDeDadosParaJSON>& MapeamentoTitulos();
const std::vector<TDeDadosParaJSON>& MapeamentoImpressao();

struct TFMXUtils {
    static std::string StringToHex(const std::string& s);
    // Pairs of hex digits as characters; of the joined result characters 2 to 101.
    static std::string HexToString(const std::string& hex);
    // Each "\uXXXX" escape as HexToString of its four digits.
    static std::string ReplaceHexToString(const std::string& s);
    static std::string ReplaceCommaText(const std::string& s);
    // Accented letters without their accent; anything else outside ASCII "?".
    static std::string RemoveAcento(const std::string& s);
};

// Where the service is and who calls it. From the installation's settings ([PlugBoleto]
// Servico, Download, CnpjSoftwareHouse, CnpjCedente, Certificado, TempoLimite) and, for the
// token, the protected settings: $KORVA_PLUGBOLETO_TOKEN, else the file [PlugBoleto]
// ArquivoToken names, which only its owner may read.
struct Configuracao {
    std::string servico;   // "https://host[:port]"
    std::string download;  // the PDFs' host
    std::string cnpjSoftwareHouse;
    std::string cnpjCedente;  // empty: the CNPJ digits of the title's company
    std::string token;
    std::string arquivoAutoridades;  // empty: the system's trust store
    long tempoLimiteSegundos = 120;
};
Configuracao LeConfiguracao();

// What the client shows and how long it waits; the defaults are the module's message boxes
// and a wait on the module's clock (a modal window a timer closes).
struct Interface {
    std::function<void(const std::string&)> aviso;         // warning box
    std::function<void(const std::string&)> erro;          // error box
    std::function<void(const std::string&)> mensagem;      // plain message box
    std::function<void(int milissegundos)> espera;
    // The shell's verb on the downloaded file ("print" or "open").
    std::function<void(const std::string& verbo, const std::string& arquivo)> abre;
};
Interface InterfacePadrao();

// The run's log (a rich-text log of the caller): lines in a colour, bold.
using Log = std::function<void(const std::string& texto, bool erro)>;

class ClientePlugBoleto {
public:
    ClientePlugBoleto(db::Database& banco, Configuracao configuracao, Interface interface = InterfacePadrao());

    // The JSON array of every row of `titulos`, the remark of each from `observacao`
    // (reopened per row, its BANCO and SEQUENCIAL_CONTA_CORRENTE from the row).
    std::string MontarJSONTitulos(db::DataSet& titulos, db::Query* observacao);
    std::string MontarJSONImpressao(db::DataSet& titulos, const std::vector<std::string>& ids);

    void IncluirBoletos(db::DataSet& titulos, db::Query* observacao, const Log& log);
    // modulo "FINANCEIRO" / "GESTAO_VENDAS"; origem "E-DOC" / "TITULOS_RECEBER".
    void ConsultarSalvarBoletos(db::DataSet& titulos, const std::string& modulo, const std::string& origem,
                                const std::string& justificativa);
    // acao "Print" / "Open" / anything else only downloads; pasta empty: the process's
    // private folder. Returns the file written (empty when nothing was).
    std::string ImprimirBoletosLote(db::Query& titulos, const std::string& acao, const Log& log,
                                    const std::string& pasta);

    struct TDadosBoleto {
        std::int64_t sequencialTitulo = 0;
        core::Currency valorBoleto;
        std::string nomeArquivo;
        std::string arquivoBoleto;  // the PDF's bytes
    };
    void SalvarBoletoTitulo(const TDadosBoleto& dados, const std::string& modulo, const std::string& justificativa);

private:
    struct Resposta;
    Resposta Pede(const std::string& metodo, const std::string& url, const std::string& corpo,
                  const std::string& cnpjCedente, bool pdf = false);
    std::string CnpjCedente(db::DataSet& titulos) const;
    std::string Protocolo(const std::string& resposta) const;

    db::Database& banco_;
    Configuracao cfg_;
    Interface ui_;
};

// The one text a token may never appear in: every occurrence replaced.
std::string SemSegredo(std::string texto, const std::string& segredo);

// The service's id with only letters, digits, '-' and '_' (for a file name).
std::string IdSeguro(const std::string& id);

}  // namespace plugboleto
