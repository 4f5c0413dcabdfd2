// The document manager's boletos through TF_eDocImpressaoBoleto: send and resend list only
// the titles that had no boleto (EnviaBoletoApenasSeNaoExistir 1), a view lists them all (0);
// the window's standard trade bills; the registration road through the service's client.
#include "korvamod2/ServicoBoletos.h"

#include "edoc/integrations/Boletos.h"
#include "platform/ui/Application.h"
#include "receivables/U_eDocImpressaoBoleto.h"
#include "receivables/plugboleto/PlugBoleto.h"
#include "receivables/plugboleto/PlugBoleto.sql.h"
#include "shell/GlobalListas.h"
#include "platform/core/DateTime.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/U_Preview.h"

namespace korvamod2 {
namespace {

using edoc::integracoes::OperacaoBoleto;

// Answers the document manager's boleto requests, either through the receivables window or through
// the registration client. The two sides exchange keys by way of key lists in the database: the
// caller leaves invoices in list 9 before asking for a generation, while the registration methods
// fill list 10 themselves from the titles they are given. The window is a global form, created for
// one call and freed when that call ends. A log set through DefineLog serves the generation only;
// the registration takes its own as an argument.
class ServicoBoletosReceber : public edoc::integracoes::ServicoBoletos {
public:
    // Returns true without creating a window when the invoices in key list 9 have no title for a
    // bank to collect; otherwise the window's own result is returned.
    bool GerenciarGeracaoBoleto(std::int64_t empresa, OperacaoBoleto operacao, bool enviar, bool somenteLinhaDigitavel) override {
        // Invoices whose titles no bank collects (cash, cheque, no bank yet) have no boleto
        // to make: that is not the window's empty selection.
        if (!TemTitulosDeBanco()) return true;
        TContextoGerenciadorBoleto gerenciador;
        gerenciador.existe = gerenciador.exibindo = gerenciador.paginaNFe = true;
        // The log is copied into the closure, so the window does not depend on this object's
        // member. Whatever it reports comes out in red, and with no log set the context keeps its
        // default.
        if (log_) gerenciador.log = [log = log_](const std::string& texto) { log(texto, ui::clRed); };
        ui::CreateForm<TF_eDocImpressaoBoleto>(ui::Application, F_eDocImpressaoBoleto, gerenciador);
        // Frees the global form on every way out, an exception included. On return, the result is
        // computed before the destructor runs, so the form is still alive while it works.
        struct Libera {
            ~Libera() { ui::FreeAndNil(F_eDocImpressaoBoleto); }
        } libera;
        F_eDocImpressaoBoleto->Empresa = empresa;
        F_eDocImpressaoBoleto->SetEnviaBoletoApenasSeNaoExistir(operacao == OperacaoBoleto::Visualizar ? 0 : 1);
        const TOperacaoBoleto op = operacao == OperacaoBoleto::Enviar     ? opEnviar
                                   : operacao == OperacaoBoleto::Reenviar ? opReenviar
                                                                          : opVisualizar;
        return F_eDocImpressaoBoleto->GerenciarGeracaoBoleto(op, enviar, somenteLinhaDigitavel);
    }
    // The registration road: the titles go through key list 10 into the client's datasets.
    void IncluirBoletos(const std::vector<std::int64_t>& titulos, const edoc::integracoes::Log& log) override {
        // The key list has to be filled before the query opens, because the query picks its titles
        // from there.
        ListaDeTitulos(titulos);
        auto q = NovaQuery(PlugBoleto_sql::ParametrosPlugBoleto);
        q->ParamByName("OPCAO_VALOR")->SetAsInteger(0);
        q->ParamByName("DATA_BASE")->SetAsDateTime(core::Date());
        q->Open();
        auto obs = NovaQuery(PlugBoleto_sql::ObsBanco);
        // The client reports a flag rather than a colour: errors are logged in red, everything
        // else in green.
        Cliente().IncluirBoletos(*q, obs.get(), [log](const std::string& texto, bool erro) {
            log(texto, erro ? ui::clRed : ui::clGreen);
        });
    }
    void ConsultarSalvarBoletos(const std::vector<std::int64_t>& titulos) override {
        ListaDeTitulos(titulos);
        auto q = NovaQuery(PlugBoleto_sql::SolicitaPlugBoleto);
        q->Open();
        Cliente().ConsultarSalvarBoletos(*q, "GESTAO_VENDAS", "E-DOC", "");
    }
    void ImprimirBoletosLote(const std::vector<std::int64_t>& titulos) override {
        ListaDeTitulos(titulos);
        auto q = NovaQuery(PlugBoleto_sql::SolicitaPlugBoleto);
        q->Open();
        Cliente().ImprimirBoletosLote(*q, "Print", {}, "");
    }
    void DefineLog(const edoc::integracoes::Log& log) override { log_ = log; }
    // The standard trade bills of the invoices in key list 8, previewed when there are any.
    void VisualizarDuplicatas(std::int64_t empresa) override {
        ui::CreateForm<TF_eDocImpressaoBoleto>(ui::Application, F_eDocImpressaoBoleto);
        struct Libera {
            ~Libera() { ui::FreeAndNil(F_eDocImpressaoBoleto); }
        } libera;
        F_eDocImpressaoBoleto->Empresa = empresa;
        F_eDocImpressaoBoleto->SetEnviaBoletoApenasSeNaoExistir(0);
        db::Query* q = F_eDocImpressaoBoleto->Q_Duplicata;
        // Closed first so that the statement is run again after the company and the flag above
        // have been set.
        q->Close();
        q->Open();
        if (!q->IsEmpty()) MostraPreview(F_eDocImpressaoBoleto->ppRpDuplicata.get());
    }

private:
    // Clears list 10 before filling it, so titles of an earlier call do not slip into this one:
    // after {41, 42} and then {43}, the list holds 43 alone. An empty vector leaves it empty.
    static void ListaDeTitulos(const std::vector<std::int64_t>& titulos) {
        LimpaClausulaIn(10);
        for (std::int64_t t : titulos) InsereClausulaIn(10, Variant(t));
    }
    // The blank query serves only to reach the database connection. The configuration is read
    // again for each client, so a change to it takes effect on the next call.
    static plugboleto::ClientePlugBoleto Cliente() {
        auto q = NovaQuery();
        return plugboleto::ClientePlugBoleto(*q->Database(), plugboleto::LeConfiguracao());
    }
    // Counts the titles of the invoices in key list 9 that are still unpaid, have a bank and are
    // of a collection kind of type 'CO'. An invoice whose only title has a null CODIGO_BANCO gives
    // 0, hence false. COUNT without grouping yields exactly one row, so the field can be read
    // without testing for the end.
    static bool TemTitulosDeBanco() {
        auto q = NovaQuery({"SELECT COUNT(*) QTD FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R,",
                            "       KORVA_FIN.ESPECIE_COBRANCA E",
                            " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
                            "   AND R.SEQUENCIAL_NOTA_SAIDA IN (SELECT K.NUMERO FROM KORVA.CLAUSULA_IN K WHERE K.CHAVE = 9)",
                            "   AND T.DATA_BAIXA IS NULL AND T.CODIGO_BANCO IS NOT NULL",
                            "   AND E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO'"});
        q->Open();
        return q->FieldByName("QTD")->AsInteger() > 0;
    }
    edoc::integracoes::Log log_;
};

}  // namespace

void DefineServicoBoletos() {
    // Only the recipe is registered here; each call of it builds a new service, which starts with
    // no log until DefineLog is called.
    edoc::integracoes::DefineFabricaServicoBoletos([] { return std::make_unique<ServicoBoletosReceber>(); });
}

}  // namespace korvamod2
