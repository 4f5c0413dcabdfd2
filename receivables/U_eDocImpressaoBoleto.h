#pragma once
// TF_eDocImpressaoBoleto ("Detalhe Nota Faturada"): the boleto generation, a service object
// that is never shown. Its callers create it, set its fields, call one operation and free it:
// the invoice run (the titles of the invoices in key list 9, viewed, nothing sent or merged),
// the document manager (send, resend or view the boletos of its documents) and the
// receivables windows (the titles in key list 10, origin "M").
//
// For each selected title the run takes the boleto stored with it or has a new one made: the
// nosso número, the slip filled on the boleto component by the bank's rules, written as a PDF
// to the process's private folder, stored in KORVA_FIN.TITULO_RECEBER_BOLETO with its typed
// line on the title, and queued for e-mail in KORVA.NOTIFICACAO (through TF_Notify) when
// asked. The nosso números the run will need are drawn first as one block per counter, in a
// short transaction of their own; each title's number, boleto and typed line are then written
// together, a batch of titles to a transaction: a run stopped half-way leaves numbers unused
// (a gap, never a number drawn twice), never a number on a title without its boleto. No box
// is up while a batch is open: the run commits what its titles wrote before it shows one, and
// the e-mail queue's own boxes wait until the title's notification is done and are then shown
// after that commit. A run not of invoicing merges its files
// into "Merge.pdf" and opens or prints it. Failures show an error box and end the run with a
// silent abort, which reaches the caller; titles already done keep what they got. The window
// also holds the standard trade-bill report the document manager previews.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/print/report/Report.h"
#include "receivables/U_eDocImpressaoBoleto.form.h"
#include "receivables/boleto/CedenteBanco.h"
#include "receivables/boleto/CobreBemX.h"
#include "receivables/boleto/gbTitulo.h"
#include "shell/Variant.h"
#include "shell/forms/C_Form5.h"

enum TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

// Raised by the document manager when a trade-bill layout cannot be found.
class ErroCarregandoDll : public core::Exception {
public:
    using core::Exception::Exception;
};

// What the document manager tells the window about itself; another caller leaves it empty.
struct TContextoGerenciadorBoleto {
    bool existe = false;
    bool exibindo = false;
    bool paginaNFe = false;
    bool paginaNFSe = false;
    // The manager's log, in red.
    std::function<void(const std::string&)> log;
};

class TF_eDocImpressaoBoleto : public TF_Single_Form5, public TF_eDocImpressaoBoleto_Componentes {
public:
    explicit TF_eDocImpressaoBoleto(ui::Component* AOwner, TContextoGerenciadorBoleto gerenciador = {});
    ~TF_eDocImpressaoBoleto() override;
    const char* ClassName() const override { return "TF_eDocImpressaoBoleto"; }

    // Company of the caller's titles (the run takes it from the rows); 1: the run belongs to
    // the invoice run (nothing merged or printed at its end); 1 print, 0 open; not 0: the
    // boleto is stored on that credit-bureau item instead of the title.
    std::int64_t Empresa = 0;
    int Faturamento = 0;
    int Imprimir = 1;
    std::int64_t ID_SERASA_PEFIN_ITEM = 0;
    // The bank and account whose nosso-número range the current title uses.
    std::int64_t banco_NN = 0, sequencial_conta = 0;
    // 1: list and merge only titles that had no stored boleto before the run.
    void SetEnviaBoletoApenasSeNaoExistir(int valor) { envia_apenas_se_nao_existir_ = valor; }
    int EnviaBoletoApenasSeNaoExistir() const { return envia_apenas_se_nao_existir_; }

    // Titles whose numbers and boletos go in one transaction. Each commit is a sync of the
    // database file, and a sync costs about a millisecond beyond the bytes it writes: 500
    // titles keep a run of that size to two (the block and one batch), while a batch still
    // holds a file database's write lock only as long as its slips take (~0.2 s).
    int TitulosPorLote = 500;

    bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel);
    // Origem "A": the titles of the invoices in key 9; any other the titles in key 10.
    // Operacao "N" hands a stored boleto to the e-mail again; regerar makes a new one anyway.
    bool GerarBoleto(const std::string& Origem, const std::string& Operacao, int OpcaoValor, core::TDateTime DataBase,
                     const std::string& Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel);

    // The title's current stored boleto written to the private folder: its path, "" when the
    // title has none or it could not be written.
    std::string carregarBoleto(std::int64_t SequencialTitulo);
    bool ExisteBoletoTitulo(std::int64_t SequencialTitulo);
    // The nosso número of the current title, from the database, committed on its own.
    std::string GeraNossoNumero();
    // The database numbers the title for its bank, in a transaction of its own.
    static void NumeraTitulo(std::int64_t titulo);
    static std::string NomeArquivoBoleto(std::int64_t SequencialTitulo);
    bool ImprimeBoletoGerado(bool Visualizar, std::int64_t SequencialTitulo);
    bool ImprimeBoletosGerados(const std::vector<std::string>& Boletos);
    // The digits as a number of at least 14 digits; 15 zeros when there is none.
    static std::string FormataCNPJ14(const std::string& texto);

    // The observation text of the current title with its variables replaced; "" when the
    // title has none. Sets the two flags and GERAR_OBS_PADRAO_VARIAVEIS of the text.
    std::string ObservacaoBoleto(int OpcaoValor);
    int ObservacaoValorAbatimento = 0;
    int ObservacaoDiasProtesto = 0;
    int GerarObsPadraoVariaveis = 0;
    static std::string SubstituiValorAbatimento(std::string texto, int modo, int opcaoValor, double abatimento,
                                                int& flag);
    static std::string SubstituiDiasProtesto(std::string texto, int modo, double dias, int& flag);
    static std::string SubstituiMulta(std::string texto, double valorMulta, double multa);
    static std::string SubstituiMoraDiaria(std::string texto, double mora, double percentual);
    static std::string SubstituiDesconto(std::string texto, double valor, double percentual);
    static std::string SubstituiData(std::string texto, const std::string& variavel, const std::string& data);

    bool GravaBoletoGerado(const std::string& caminho, const std::string& origem, std::int64_t titulo, double valor,
                           const std::string& justificativa, const std::string& linha,
                           const std::vector<std::string>& linhas, const std::string& localPagamento,
                           const std::vector<std::string>& mensagem);

    bool GerarNotificacaoEnvioBoleto(std::int64_t SequencialTitulo, const std::string& Caminho, bool Enviar);
    bool GerarNotificacaoEnvioBoleto(std::int64_t SequencialTitulo, bool Enviar);
    std::string EmailsFinanceirosEntidade(std::int64_t entidade);

    boleto::TgbTitulo gbBoleto;
    std::unique_ptr<boleto::TCobreBemX> CobreBemX;
    db::Query* Q_Impressao_Boleto_Laser = nullptr;
    // The trade bills of the invoices in key list 8 and their report; the window opens
    // neither: the document manager reopens the query and previews the report.
    db::Query* Q_Duplicata = nullptr;
    std::unique_ptr<print::report::Report> ppRpDuplicata;
    // The files the last run listed, in order.
    std::vector<std::string> ArquivosListados;

private:
    std::string Metodo_Faturamento, Calculo_Mora, Calculo_Multa;
    std::string NumeroBoletoTitulo;
    std::int64_t Seq_Titulo = 0, Codigo_Banco = 0;
    Variant Banco_Correspondente, conta_correspondente;
    TContextoGerenciadorBoleto gerenciador_;
    int envia_apenas_se_nao_existir_ = 0;
    db::Query* Q_Parametros = nullptr;
    db::Query* Q_ParametrosFinanceiro = nullptr;
    db::Query* Q_DadosCedente = nullptr;
    db::Query* Q_AgenciaBoleto = nullptr;

    // The run's statements, each prepared once for the window and opened again per title.
    std::map<const std::vector<std::string>*, std::unique_ptr<db::Query>> consultas_;
    db::Query* Consulta(const std::vector<std::string>& sql);

    struct Execucao;
    Execucao* execucao_ = nullptr;
    void GeraBoletoTitulo(Execucao& e);
    void ReservaNossosNumeros(Execucao& e, bool regerar, bool SomenteLinhaDigitavel);
    std::string NossoNumeroDoTitulo(Execucao& e, std::int64_t titulo);
    bool GravaNumeroDoTitulo(Execucao& e, std::int64_t titulo);
    void AbreLote(Execucao& e);
    void FechaLote(Execucao& e);
    void DevolveSobra(Execucao& e) noexcept;
    // GravaBoletoGerado with the file's bytes at hand.
    void GravaBoleto(const db::Blob& bytes, const std::string& nome, const std::string& origem, std::int64_t titulo,
                     double valor, const std::string& justificativa, const std::string& linha,
                     const std::vector<std::string>& linhas, const std::string& localPagamento,
                     const std::vector<std::string>& mensagem);
    // The agency and the company's register of the title's issuer come in `agencia`.
    void PreencheBoleto(int opcaoValor, const boleto::TCedenteBanco& agencia);
    void ImprimeBoletoCobreBemX();
    [[noreturn]] void Falha(const std::string& mensagem);
};

extern TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto;
