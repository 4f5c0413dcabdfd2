// The boleto generation: the run over the selected titles, the stored boletos, the
// nosso número, the slip filled per bank, the observation text and the e-mail queue.
#include "receivables/U_eDocImpressaoBoleto.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Transaction.h"
#include "platform/print/InteractivePolicy.h"
#include "platform/print/PdfMerge.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_eDocImpressaoBoleto.sql.h"
#include "receivables/boleto/CedenteBanco.h"
#include "receivables/boleto/FaixaNossoNumero.h"
#include "receivables/boleto/FaixaNossoNumero.sql.h"
#include "receivables/boleto/InstrucoesBoleto.h"
#include "receivables/boleto/PreencheCobreBemX.h"
#include "receivables/boleto/RelatorioDuplicata.h"
#include "shell/GlobalArquivos.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/forms/U_Notify.h"

namespace fs = std::filesystem;

TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto = nullptr;

namespace {

// Cleared whenever a window of the class is made: the missing-address warning of the
// document manager's log is given once per window.
bool AvisoNotificacaoExibido = false;

// Short field readers for the whole unit. The field pointer belongs to the dataset, so a value is
// read on the current row and again after each Next.
db::Field* F(db::DataSet* q, const char* nome) { return q->FieldByName(nome); }
// Null and empty text read alike as "". Where the difference decides something, as with the
// correspondent bank, the code asks IsNull on the field itself.
std::string Tx(db::DataSet* q, const char* nome) { return F(q, nome)->IsNull() ? "" : F(q, nome)->AsString(); }
// Null reads as 0, so a flag compared with == 1 is off when its column is null. Keys go through Ch
// instead, because a double holds whole numbers exactly only up to 2^53.
double Nr(db::DataSet* q, const char* nome) { return F(q, nome)->IsNull() ? 0 : F(q, nome)->AsFloat(); }
// Keys and codes, whole.
std::int64_t Ch(db::DataSet* q, const char* nome) { return F(q, nome)->IsNull() ? 0 : F(q, nome)->AsInteger(); }
// A null date reads as 0, and 0 is what the callers test as "no date".
core::TDateTime Dt(db::DataSet* q, const char* nome) { return F(q, nome)->IsNull() ? 0 : F(q, nome)->AsDateTime(); }
// The double is rounded to four decimals before it becomes money, so binary noise does not reach
// the amount: 12.34567 goes in as 12.3457.
core::Currency Moeda(double v) { return core::Currency(core::RoundDecimal(v, 4)); }
std::string Numero(double v) { return core::FloatToStr(v); }

// Replaces each occurrence of the marker. The marker must not be empty: an empty one is found at
// every position and the loop would not end.
std::string Substitui(std::string texto, const std::string& marca, const std::string& valor) {
    // The search resumes after the inserted value, so a value that contains the marker is not
    // expanded again. Resuming at p would loop for ever on such a value.
    for (std::size_t p = texto.find(marca); p != std::string::npos; p = texto.find(marca, p + valor.size()))
        texto.replace(p, marca.size(), valor);
    return texto;
}

// Keeps the characters 0 to 9 and drops the rest, so "12.345-6" gives "123456". A text without
// digits gives "", which callers use to tell that a register number is absent.
std::string Digitos(const std::string& s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// Binary mode keeps the PDF's bytes as they are; in text mode some platforms translate line ends.
// A file that cannot be opened throws, so no empty boleto is stored in its place.
db::Blob LeArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in) throw core::Exception("Não foi possível ler o arquivo " + caminho + ".");
    return db::Blob((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The marker replaced by a value read for the title; a failing read leaves the text.
std::string SubstituiLido(std::string texto, const std::string& marca, const std::vector<std::string>& consulta,
                          std::int64_t seq, const char* coluna) {
    // The marker is looked for before the query is made, so a remark that does not use it costs no
    // read. A title without a row has its marker replaced by nothing.
    try {
        if (texto.find(marca) == std::string::npos) return texto;
        auto q = NovaQuery(consulta);
        q->ParamByName("SEQ")->SetAsInteger(static_cast<std::int64_t>(seq));
        q->Open();
        return Substitui(texto, marca, q->IsEmpty() ? "" : Tx(q.get(), coluna));
    } catch (const core::EAbort&) {
        // An abort is passed on before the general handler can take it for a failed read;
        // otherwise a cancelled run would go on.
        throw;
    } catch (const std::exception&) {
        return texto;
    }
}

// Two decimals and no thousands separator, unlike the ",0.00" mask that the abatement uses.
std::string Mascara(double v) { return core::FormatFloat("###0.00", v); }

// The text's sentences, up to eight, each through its first full stop and cut to 70
// characters; what follows the last full stop is not used.
std::vector<std::string> LinhasDaObservacao(std::string texto) {
    // Line breaks are taken out without a space in their place, so a sentence written over two
    // lines is joined before the text is cut at its full stops.
    std::string s;
    for (char c : texto)
        if (c != '\r' && c != '\n') s += c;
    // The list has eight entries whatever the text holds, matching the parameters L1 to L8 of the
    // stored boleto. Entries without a sentence stay empty.
    std::vector<std::string> linhas(8);
    for (std::string& l : linhas) {
        // "Pagar no banco. Multa de 2.00. Fim" gives "Pagar no banco.", "Multa de 2." and "00."; "
        // Fim" has no full stop and ends the loop. A full stop inside a number thus ends a
        // sentence too.
        const std::size_t p = s.find('.');
        if (p == std::string::npos) break;
        l = core::Copy(core::Trim(s.substr(0, p + 1)), 1, 70);
        s.erase(0, p + 1);
    }
    return linhas;
}

// While the run's batch is open, the boxes with only OK (a notification or its attachment
// that could not be written; a range warning handed over by `Adia`) wait: `Entrega` commits
// the batch and shows them in their order, before the run goes on to the next title, so no
// clerk's save waits on the run's lock while a box is read. A box that asks something has
// the batch committed and is asked at once, its answer deciding as before. `Solta` stops
// holding new boxes and keeps those held for `Entrega`; what is never delivered is dropped.
class CaixasAposOLote : public ui::DialogService {
public:
    // The current dialog service is kept before this object takes its place, since members are
    // initialised before the body runs. That service must outlive this object, which holds it by
    // reference.
    explicit CaixasAposOLote(std::function<void()> fechaLote)
        : anterior_(ui::Application->Dialogs()), fechaLote_(std::move(fechaLote)) {
        ui::Application->SetDialogs(this);
    }
    // Gives the application its dialogs back on every way out, an exception included. Boxes still
    // held are dropped with the list and the batch is not touched.
    ~CaixasAposOLote() override { Devolve(); }
    // The application holds this object's address, so a copy would not be the installed service
    // and its destructor would still restore the old one.
    CaixasAposOLote(const CaixasAposOLote&) = delete;
    CaixasAposOLote& operator=(const CaixasAposOLote&) = delete;

    int Message(const ui::MessageRequest& r) override {
        // In a message box the low four bits of the flags hold the button set and the higher ones
        // the icon and options. MB_OK with an error icon, 0x10, still masks to 0 and counts as a
        // box with only OK.
        const bool soOk = r.messageBox ? (r.flags & 0xF) == ui::MB_OK : r.buttons == ui::TMsgDlgButtons{ui::mbOK};
        if (soOk) {
            // The request is copied into the closure because the caller's object may be gone when
            // the box is shown. The caller gets mrOk at once and goes on as if the clerk had
            // pressed it.
            adiadas_.push_back([this, r] { anterior_.Message(r); });
            return ui::mrOk;
        }
        // The boxes already waiting are shown before the question, so the clerk reads them in the
        // order they arose and answers with no batch open.
        Libera();
        return anterior_.Message(r);
    }
    // This and the dialogs below need the clerk's answer before the caller can go on, so none can
    // be held: each commits the batch, shows what waited and then asks.
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override {
        Libera();
        return anterior_.InputQuery(caption, prompt, value);
    }
    bool OpenFile(ui::FileRequest& r) override {
        Libera();
        return anterior_.OpenFile(r);
    }
    bool SaveFile(ui::FileRequest& r) override {
        Libera();
        return anterior_.SaveFile(r);
    }
    bool SelectFolder(const std::string& caption, std::string& directory) override {
        Libera();
        return anterior_.SelectFolder(caption, directory);
    }
    bool PrintSetup(ui::PrintRequest& r) override {
        Libera();
        return anterior_.PrintSetup(r);
    }

    // Takes a closure and not a message request, for callers that build their own box. It still
    // queues after Solta, because the list does not depend on this object being the installed
    // service.
    void Adia(std::function<void()> mostra) { adiadas_.push_back(std::move(mostra)); }
    void Solta() { Devolve(); }
    // The application's dialogs back; the batch committed and the boxes that waited shown.
    void Entrega() {
        // The old service comes back first: a held closure that shows its box through the
        // application would otherwise be queued here again instead of being seen.
        Devolve();
        // With no box waiting the batch is left open, so a quiet title does not cost a commit and
        // the batch goes on gathering titles.
        if (!adiadas_.empty()) Libera();
    }

private:
    ui::DialogService& anterior_;
    std::function<void()> fechaLote_;
    std::vector<std::function<void()>> adiadas_;
    bool devolvido_ = false;

    // Restores once. Solta, Entrega and the destructor all pass here, and a second restore could
    // put out a service that someone else installed after the first.
    void Devolve() {
        if (devolvido_) return;
        devolvido_ = true;
        ui::Application->SetDialogs(&anterior_);
    }
    // The commit comes first so that no lock is held while a box is read. If it throws, the boxes
    // stay in the list and are not shown.
    void Libera() {
        fechaLote_();
        // The list is emptied before the first box is shown, so a box that queues another does not
        // change the vector being walked.
        std::vector<std::function<void()>> caixas;
        caixas.swap(adiadas_);
        for (const std::function<void()>& mostra : caixas) mostra();
    }
};

}  // namespace

// The state of one run. It lives on the stack of GerarBoleto, and execucao_ points to it while the
// titles are being taken; the other methods test that pointer to know whether there may be a batch
// to commit.
struct TF_eDocImpressaoBoleto::Execucao {
    std::string origem, operacao, justificativa;
    int opcaoValor = 0;
    // A notification that failed keeps the run's answer false: a later title's success does
    // not hide it.
    bool resultado = true, lista = false, envia = false, une = false;
    // The files to be merged at the end, in the titles' order. The single path below is that of
    // the title in hand and is emptied for each one.
    std::vector<std::string> arquivos;
    std::string arquivo;

    // The numbers drawn ahead: each counter's block (base + 1 .. base + quantidade), handed
    // out in the titles' order, and the counter each title was counted on.
    struct Bloco {
        // With base 100 and quantidade 3 the block holds 101, 102 and 103. After two are handed
        // out usados is 2, the last number given is base + usados = 102 and the next is 103.
        std::int64_t base = 0, quantidade = 0, usados = 0;
    };
    std::map<boleto::TContadorNN, Bloco> blocos;
    std::map<std::int64_t, boleto::TContadorNN> contadorDoTitulo;
    // Titles another run numbered after the count: their number is read again.
    std::set<std::int64_t> jaNumerado;
    // The issuer's agencies by account and correspondent account, with the company's register.
    std::map<std::pair<std::int64_t, std::optional<std::int64_t>>, boleto::TCedenteBanco> agencias;
    // The remark text and its mode by account and bank.
    std::map<std::pair<std::int64_t, std::int64_t>, std::pair<std::optional<std::string>, int>> observacoes;
    // The current title's number when it comes from a block (written with its boleto).
    std::optional<std::int64_t> numeroNovo;
    // The open batch, its titles, and whether a title's writes are under way in it.
    std::optional<db::Transaction> lote;
    // Titles written since the last commit. FechaLote sets it back to zero, also when a box or a
    // question forced the commit early.
    int noLote = 0;
    bool escrevendo = false;
    // The current title's number was given by the database in the open batch: until its
    // boleto is written there, the batch is not committed.
    bool numeradoNoLote = false;
};

TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(ui::Component* AOwner, TContextoGerenciadorBoleto gerenciador)
    : TF_Single_Form5(AOwner), gerenciador_(std::move(gerenciador)) {
    // The components are made before the queries and the report that this window sets up. The
    // queries only receive their SQL here; each is opened by the run or by the title that needs
    // it.
    CriaComponentes(this);
    AvisoNotificacaoExibido = false;
    Q_Impressao_Boleto_Laser = NovaQuery(this, "Q_Impressao_Boleto_Laser", U_eDocImpressaoBoleto_sql::TITULOS);
    Q_Parametros = NovaQuery(this, "Q_Parametros", U_eDocImpressaoBoleto_sql::PARAMETROS);
    Q_ParametrosFinanceiro =
        NovaQuery(this, "Q_ParametrosFinanceiro", U_eDocImpressaoBoleto_sql::PARAMETROS_FINANCEIRO);
    Q_DadosCedente = NovaQuery(this, "Q_DadosCedente", U_eDocImpressaoBoleto_sql::DADOS_CEDENTE);
    Q_AgenciaBoleto = NovaQuery(this, "Q_AgenciaBoleto", U_eDocImpressaoBoleto_sql::AGENCIA_BOLETO);
    Q_Duplicata = NovaQuery(this, "Q_Duplicata", U_eDocImpressaoBoleto_sql::DUPLICATA);
    ppRpDuplicata = std::make_unique<print::report::Report>();
    boleto::MontaRelatorioDuplicata(*ppRpDuplicata, Q_Duplicata);
    // The calculation settings are read once per window, so a change is seen by the next window. A
    // missing setting becomes "", which equals none of the METODO_ names and so takes the default
    // branch wherever they are compared.
    const Variant metodo = LeConfiguracao("CALCULO_FATURAMENTO");
    Metodo_Faturamento = metodo.IsNull() ? "" : metodo.AsString();
    const Variant mora = LeConfiguracao("calculo_mora"), multa = LeConfiguracao("calculo_multa");
    Calculo_Mora = mora.IsNull() ? "" : mora.AsString();
    Calculo_Multa = multa.IsNull() ? "" : multa.AsString();
}

TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() = default;

// One query is kept per SQL text, found by the address of the vector. The argument must therefore
// be a lasting constant, not a temporary. The query comes back closed and is shared, so its rows
// must be read before the same SQL is asked for again.
db::Query* TF_eDocImpressaoBoleto::Consulta(const std::vector<std::string>& sql) {
    std::unique_ptr<db::Query>& q = consultas_[&sql];
    if (!q) q = NovaQuery(sql);
    q->Close();
    return q.get();
}

// Shows the error and ends the operation by raising the abort, so callers write nothing after it.
// Before the title loop execucao_ is null and there is no batch to close.
void TF_eDocImpressaoBoleto::Falha(const std::string& mensagem) {
    // The titles done keep their boletos; no clerk waits on the box for the batch's lock.
    if (execucao_) FechaLote(*execucao_);
    ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
    core::Abort();
}

std::string TF_eDocImpressaoBoleto::FormataCNPJ14(const std::string& texto) {
    // Leading zeros are removed down to one digit and the rest is padded to 14, so "0123" becomes
    // "00000000000123" and a 15-digit form with a leading zero comes down to 14. A number still
    // longer than 14 is kept whole, not cut.
    std::string d = Digitos(texto);
    if (d.empty()) return "000000000000000";
    while (d.size() > 1 && d.front() == '0') d.erase(0, 1);
    return d.size() >= 14 ? d : std::string(14 - d.size(), '0') + d;
}

// ---- the entry and the run ------------------------------------------------------------------

bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel) {
    // Viewing runs as "I" and the other operations as "N". The difference matters for a title with
    // a stored boleto: "N" only notifies, "I" loads the file for the merge. Origin "A" also
    // selects the criterion and the order of the titles.
    std::string origem = "A", operacao = Operacao == opVisualizar ? "I" : "N";
    if (gerenciador_.existe && gerenciador_.exibindo && gerenciador_.paginaNFSe && Operacao == opVisualizar) {
        origem = "M";
        operacao = "I";
    }
    // The base date is today with the time cut off, the value option is 0 and regeneration is not
    // asked for, so a stored boleto is used where there is one.
    return GerarBoleto(origem, operacao, 0, std::floor(core::Now()), "", false, Enviar, SomenteLinhaDigitavel);
}

bool TF_eDocImpressaoBoleto::GerarBoleto(const std::string& Origem, const std::string& Operacao, int OpcaoValor,
                                         core::TDateTime DataBase, const std::string& Justificativa, bool regerar,
                                         bool Enviar, bool SomenteLinhaDigitavel) {
    // The titles are selected, the first is checked, company data are read and numbers are drawn.
    // Each title then has its stored boleto loaded or a new one made by GeraBoletoTitulo. Writes
    // gather in a batch committed every TitulosPorLote titles, and the listed files are merged at
    // the end.
    Execucao e;
    e.origem = Origem;
    e.operacao = Operacao;
    e.justificativa = Justificativa;
    e.opcaoValor = OpcaoValor;
    ArquivosListados.clear();
    db::Query* q = Q_Impressao_Boleto_Laser;
    q->Close();
    // The SQL is rebuilt from the constant on each run because the last run left its blocks
    // switched and its ORDER BY appended; without this a second ORDER BY would be added.
    q->SQL().Clear();
    for (const std::string& l : U_eDocImpressaoBoleto_sql::TITULOS) q->SQL().Add(l);
    // The manager's note pages find the invoice through the rows that name it.
    if (gerenciador_.existe && gerenciador_.exibindo && (gerenciador_.paginaNFe || gerenciador_.paginaNFSe)) {
        AtivaBlocosSQL(q, {"AVULSO"}, true);
        AtivaBlocosSQL(q, {"LASER"}, false);
    }
    // Both criteria are switched off before one is switched on, so exactly one of them filters the
    // titles.
    AtivaBlocosSQL(q, {"CRITERIO-00", "CRITERIO-01"}, false);
    if (Origem == "A") {
        AtivaBlocosSQL(q, {"CRITERIO-01"}, true);
        // Appended last because ORDER BY must close the statement. The order also decides the
        // numbers, since blocks are handed out as the titles are met: here by invoice and then
        // title, for other origins by title.
        q->SQL().Add(" ORDER BY t.nota_saida, t.sequencial_titulo_receber ");
    } else {
        AtivaBlocosSQL(q, {"CRITERIO-00"}, true);
        q->SQL().Add(" ORDER BY t.sequencial_titulo_receber ");
    }
    q->ParamByName("DATA_BASE")->SetAsDate(DataBase);
    q->ParamByName("OPCAO_VALOR")->SetAsInteger(OpcaoValor);
    q->Open();
    q->First();
    if (q->IsEmpty()) Falha("Não há boletos a serem impressos!");
    // The bank and account are checked on the first title, before any number is drawn. A title
    // with a supplier authorization code skips this check.
    if (core::Trim(Tx(q, "SUPPLIER_CODIGO_AUTORIZACAO")).empty()) {
        if (F(q, "CODIGO_BANCO")->IsNull())
            Falha("O título referente a nota " + Tx(q, "NOTA_SAIDA") + " não esta relacionado a nenhum banco!");
        if (F(q, "CONTA_CORRENTE_DEFAULT")->IsNull())
            Falha("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!");
    }
    // The merge is linked in: nothing to install.
    Q_ParametrosFinanceiro->Close();
    // The parameters and the issuer's data are taken from the first title's company and serve the
    // whole run, so they are not read again for each title.
    Q_ParametrosFinanceiro->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Ch(q, "CODIGO_EMPRESA"));
    Q_ParametrosFinanceiro->Open();
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Ch(q, "CODIGO_EMPRESA"));
    Q_Parametros->Open();
    Q_DadosCedente->Close();
    Q_DadosCedente->ParamByName("METODO")->SetAsString(Metodo_Faturamento);
    Q_DadosCedente->ParamByName("EMPRESA")->SetAsInteger(Ch(q, "EMPRESA_LOCAL"));
    Q_DadosCedente->Open();

    // Numbers are drawn in a transaction of their own, committed before the first batch opens, so
    // the counters are not locked while slips are made. A failure here comes before any title's
    // writes.
    ReservaNossosNumeros(e, regerar, SomenteLinhaDigitavel);
    // Points to a local object, so it must be null again on both ways out of the loop; a later
    // call would otherwise follow a dangling pointer.
    execucao_ = &e;
    try {
        for (; !q->Eof(); q->Next()) {
            // Checked title by title: Falha commits the titles already done and then ends the run
            // at this one. A request for the typed line alone waives the approval.
            if (Tx(q, "SITUACAO_APROVACAO") != "A" && !SomenteLinhaDigitavel)
                Falha("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não "
                      "autorizada!");
            const std::int64_t seq = Ch(q, "SEQUENCIAL_TITULO_RECEBER");
            // In a billing run such a title still has its boleto made and stored, but it is
            // neither listed for the merge nor mailed.
            if (Origem == "A" && Enviar && Nr(q, "NAO_EMITE_BOLETO_FATURAMENTO") == 1) {
                e.lista = false;
                e.envia = false;
            } else if (envia_apenas_se_nao_existir_ == 1) {
                // Asked before the boleto is made; afterwards the title would have one and the
                // answer would be yes for each title. With the setting at 0 each title is listed.
                e.lista = e.une = !ExisteBoletoTitulo(seq);
                e.envia = Enviar;
            } else if (envia_apenas_se_nao_existir_ == 0) {
                e.lista = e.une = true;
                e.envia = Enviar;
            }
            // Once cleared the flag stays cleared for the titles that follow. ReservaNossosNumeros
            // applies the same rule, and the two must change together or the count of numbers
            // drawn no longer fits the loop.
            if (!core::Trim(Tx(q, "SUPPLIER_CODIGO_AUTORIZACAO")).empty()) regerar = false;
            e.arquivo.clear();
            bool pronto = false;
            // A title that had no stored boleto when the run read its titles has none to load.
            if (!regerar && Nr(q, "BOLETOS_GUARDADOS") > 0) {
                // An empty path means that the stored boleto could not be brought to disk; the
                // title then goes on to GeraBoletoTitulo like one without a boleto.
                const std::string guardado = carregarBoleto(seq);
                if (!guardado.empty()) {
                    // For operation "N" a stored boleto needs nothing but its notification, so the
                    // title ends here and is not listed.
                    if (Operacao == "N") {
                        if (!GerarNotificacaoEnvioBoleto(seq, e.envia)) {
                            e.une = false;
                            e.resultado = false;
                        }
                        continue;
                    }
                    e.arquivo = guardado;
                    pronto = true;
                }
            }
            if (!pronto) GeraBoletoTitulo(e);
            if (e.lista) {
                e.arquivos.push_back(e.arquivo);
                ArquivosListados.push_back(e.arquivo);
            }
        }
        // Commits the last, partly filled batch. It stands inside the try so that a failing commit
        // also returns the unused numbers and clears execucao_.
        FechaLote(e);
    } catch (...) {
        // What the titles before finished is kept; a title caught in its writes takes its
        // batch back with it (its numbers stay unused).
        try {
            // The number the title in hand took and did not write is the last its block
            // handed out: it goes back with the rest.
            if (!e.escrevendo && e.numeroNovo)
                if (auto c = e.contadorDoTitulo.find(Seq_Titulo); c != e.contadorDoTitulo.end())
                    if (auto b = e.blocos.find(c->second);
                        b != e.blocos.end() && b->second.base + b->second.usados == *e.numeroNovo)
                        --b->second.usados;
            // A number the database gave the title in the batch goes back with it: its
            // range warning, held until the boleto was written, is dropped unseen, and
            // comes again on the next run, which numbers the title again.
            if (e.escrevendo || e.numeradoNoLote) {
                // One transaction holds the whole batch, so titles finished since the last commit
                // are undone with this one. Errors raised here are swallowed so that the exception
                // which stopped the run is the one rethrown.
                if (e.lote) e.lote->Rollback();
                e.lote.reset();
            } else {
                FechaLote(e);
            }
        } catch (...) {
        }
        // Comes after the batch is settled and uses its own transaction. With base 100 and three
        // numbers out, taking back an unwritten 103 leaves usados at 2, so the tail returned
        // begins after 102.
        DevolveSobra(e);
        execucao_ = nullptr;
        throw;
    }
    DevolveSobra(e);
    execucao_ = nullptr;
    // The merge and the viewer or printer come after the batch is closed and execucao_ cleared, so
    // no lock is held while documents open.
    if (e.une && Faturamento == 0) e.resultado = ImprimeBoletosGerados(e.arquivos);
    return e.resultado;
}

// ---- stored boletos -------------------------------------------------------------------------

bool TF_eDocImpressaoBoleto::ExisteBoletoTitulo(std::int64_t SequencialTitulo) {
    db::Query* q = Consulta(U_eDocImpressaoBoleto_sql::EXISTE_BOLETO);
    q->ParamByName("SEQ_BOLETO")->SetAsInteger(static_cast<std::int64_t>(SequencialTitulo));
    q->Open();
    return !q->IsEmpty();
}

// Writes the stored boleto to the private folder and returns its path. "" means none is stored or
// the file could not be written. A failure of the query itself is raised, since it opens outside
// the try.
std::string TF_eDocImpressaoBoleto::carregarBoleto(std::int64_t SequencialTitulo) {
    db::Query* q = Consulta(U_eDocImpressaoBoleto_sql::BOLETOS_DO_TITULO);
    q->ParamByName("SEQ")->SetAsInteger(static_cast<std::int64_t>(SequencialTitulo));
    q->Open();
    if (q->IsEmpty()) return "";
    try {
        std::string nome = core::Trim(Tx(q, "NOME_ARQUIVO"));
        if (nome.empty()) nome = NomeArquivoBoleto(SequencialTitulo);
        // A stored name is a name, never a path.
        nome = fs::path(nome).filename().string();
        // The name is split because the writer takes stem and extension apart: "abc.pdf" gives
        // "abc" and ".pdf". A stored name ending in a separator has no file name left, and the
        // default stem is used.
        const std::string radical = fs::path(nome).stem().string();
        const std::string extensao = fs::path(nome).extension().string();
        const db::Blob bytes = F(q, "BOLETO_IMPRESSO")->IsNull() ? db::Blob{} : F(q, "BOLETO_IMPRESSO")->AsBytes();
        const std::string destino = print::PrivateFolder() + "/" + nome;
        // The error_code form keeps a file that cannot be removed, such as one open in a viewer,
        // from throwing.
        std::error_code ec;
        fs::remove(destino, ec);  // the same boleto written again replaces its file
        return print::WritePrivateFile(radical.empty() ? "boleto" : radical, extensao,
                                       std::string(bytes.begin(), bytes.end()));
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
        return "";
    }
}

std::string TF_eDocImpressaoBoleto::NomeArquivoBoleto(std::int64_t SequencialTitulo) {
    // Title 123 gives "Tit123", fourteen digits of day, month, year, hour, minute and second, and
    // ".pdf". In the mask nn is the minute, since mm is the month. Two names for one title differ
    // when made in different seconds.
    return "Tit" + std::to_string(SequencialTitulo) + Digitos(core::FormatDateTime("dd/mm/yyyy hh:nn:ss", core::Now())) + ".pdf";
}

// Commits its own transaction only: a caller's open work is never committed here.
void TF_eDocImpressaoBoleto::NumeraTitulo(std::int64_t titulo) {
    auto q = NovaQuery(U_eDocImpressaoBoleto_sql::GERA_NOSSO_NUMERO);
    db::Transaction t(*q->Database());
    q->ParamByName("p_sequencial_titulo_receber")->SetAsInteger(titulo);
    q->ExecSQL();
    t.Commit();
}

std::string TF_eDocImpressaoBoleto::GeraNossoNumero() {
    const std::int64_t seq = Ch(Q_Impressao_Boleto_Laser, "SEQUENCIAL_TITULO_RECEBER");
    NumeraTitulo(seq);
    // The numbering call hands no value back, so the number is read from the title's row. A title
    // still without one gives "".
    const Variant v = BuscaValor("KORVA_FIN.TITULO_RECEBER", "NUMERO_TITULO_BANCO", "sequencial_titulo_receber", Variant(seq));
    return v.IsNull() ? "" : v.AsString();
}

// The titles the run will number, counted per counter as the loop will meet them (it stops
// at a title not approved, and after one on the automation component; a title whose stored
// boleto serves, or that has its number, takes none), and one block drawn from each
// counter in one short transaction. A title the count missed is numbered by the database
// when met.
void TF_eDocImpressaoBoleto::ReservaNossosNumeros(Execucao& e, bool regerar, bool SomenteLinhaDigitavel) {
    db::Query* q = Q_Impressao_Boleto_Laser;
    std::map<boleto::TContadorNN, std::int64_t> quantos;
    // Walks the open dataset ahead of the real loop, and its conditions must mirror that loop: a
    // number counted too many has to be returned, one too few is left to the database's numbering.
    for (q->First(); !q->Eof(); q->Next()) {
        if (Tx(q, "SITUACAO_APROVACAO") != "A" && !SomenteLinhaDigitavel) break;
        // The flag was passed by value, so clearing it here does not change the caller's, which
        // the loop clears for itself.
        if (!core::Trim(Tx(q, "SUPPLIER_CODIGO_AUTORIZACAO")).empty()) regerar = false;
        if (!regerar && Nr(q, "BOLETOS_GUARDADOS") > 0) continue;
        if (!F(q, "BANCO_NUMERACAO")->IsNull()) {
            const std::string numero = Tx(q, "NUMERO_BANCO_ATUAL");
            const bool porConta = Nr(q, "NUMERACAO_POR_CONTA") == 1;
            // A lone "." counts as no number. A title numbered by account but without an account
            // has no counter to draw from, so it is left uncounted.
            if ((numero.empty() || numero == ".") && !(porConta && F(q, "CONTA_NUMERACAO")->IsNull())) {
                // The counter is identified by kind and key together, so account 5 and bank 5 stay
                // two counters.
                const boleto::TContadorNN c{porConta, porConta ? Ch(q, "CONTA_NUMERACAO") : Ch(q, "BANCO_NUMERACAO")};
                e.contadorDoTitulo[Ch(q, "SEQUENCIAL_TITULO_RECEBER")] = c;
                ++quantos[c];
            }
        }
        if (Nr(q, "UTILIZA_COBREBEMX") == 1) break;
    }
    // The loop in GerarBoleto starts from the current row, so the cursor must be back on the first
    // title.
    q->First();
    if (quantos.empty()) return;
    // The map is walked in key order, so two runs that draw from the same counters at once lock
    // them in the same order and do not block each other crosswise.
    db::Transaction t(*q->Database());
    for (const auto& [c, n] : quantos) {
        auto reserva = NovaQuery(c.porConta ? U_eDocImpressaoBoleto_sql::RESERVA_CONTA : U_eDocImpressaoBoleto_sql::RESERVA_BANCO);
        reserva->ParamByName("QUANTIDADE")->SetAsInteger(n);
        reserva->ParamByName("CHAVE")->SetAsInteger(c.chave);
        reserva->ExecSQL();
        // With no counter row there is no block; NossoNumeroDoTitulo then finds none for this
        // title and lets the database number it.
        if (reserva->RowsAffected() != 1) continue;  // no counter: the database's own road
        auto contador = NovaQuery(c.porConta ? U_eDocImpressaoBoleto_sql::CONTADOR_CONTA : U_eDocImpressaoBoleto_sql::CONTADOR_BANCO);
        contador->ParamByName("CHAVE")->SetAsInteger(c.chave);
        contador->Open();
        // The counter is read after being raised by n, in the same transaction. From 100 with n =
        // 3 it reads 103, so base is 100 and the block is 101 to 103.
        e.blocos[c] = Execucao::Bloco{Ch(contador.get(), "NUMERO_BOLETO") - n, n, 0};
    }
    t.Commit();
}

// The current title's nosso número: the one it has, else the next of its block, else (a
// title not counted ahead) the database's numbering in the open batch.
std::string TF_eDocImpressaoBoleto::NossoNumeroDoTitulo(Execucao& e, std::int64_t titulo) {
    // Empty unless a block gives the number. The callers write a number to the title only when
    // this is set; one from the title's row or from the database is already there.
    e.numeroNovo.reset();
    // A title counted ahead had no number then; one it has got since is found where its
    // number is written, only while the title has none.
    if (auto c = e.contadorDoTitulo.find(titulo); c != e.contadorDoTitulo.end() && !e.jaNumerado.count(titulo))
        if (auto b = e.blocos.find(c->second); b != e.blocos.end() && b->second.usados < b->second.quantidade) {
            // The count is raised before the addition, so the first number is base + 1. It counts
            // as used from here on; the run's error handler takes it back if it was not written.
            e.numeroNovo = b->second.base + ++b->second.usados;
            return std::to_string(*e.numeroNovo);
        }
    db::Query* numeracao = Consulta(U_eDocImpressaoBoleto_sql::NUMERACAO_TITULO);
    numeracao->ParamByName("SEQ")->SetAsInteger(titulo);
    numeracao->Open();
    if (!numeracao->IsEmpty()) {
        // The same test for a missing number as in the count: empty or a lone ".".
        const std::string numero = Tx(numeracao, "NUMERO_TITULO_BANCO");
        if (!numero.empty() && numero != ".") return Tx(numeracao, "NUMERO_GRAVADO");
    }
    // The batch is opened before the numbering so that the number is undone with it if the slip
    // fails. The flag set below keeps the error handler from committing a number without its
    // boleto.
    AbreLote(e);
    NumeraTitulo(titulo);
    e.numeradoNoLote = true;
    const Variant v = BuscaValor("KORVA_FIN.TITULO_RECEBER", "NUMERO_TITULO_BANCO", "sequencial_titulo_receber", Variant(titulo));
    return v.IsNull() ? "" : v.AsString();
}

void TF_eDocImpressaoBoleto::AbreLote(Execucao& e) {
    // Opened at the first write and not at the start of the run, so no transaction is held while
    // titles are merely loaded. Calling it with a batch open does nothing.
    if (!e.lote) e.lote.emplace(*Q_Impressao_Boleto_Laser->Database());
}

// Does nothing without an open batch, so it can be called before any box or exit. The count is
// reset before the commit and so holds for a failed one too.
void TF_eDocImpressaoBoleto::FechaLote(Execucao& e) {
    if (!e.lote) return;
    e.noLote = 0;
    try {
        e.lote->Commit();
    } catch (...) {
        // The failed batch is discarded at once: the error handler then finds none to commit
        // again, and a later AbreLote starts a new one.
        e.lote.reset();
        throw;
    }
    e.lote.reset();
}

// The tail of each block the run did not hand out goes back to its counter, when nobody
// drew after the block; otherwise it stays a gap.
void TF_eDocImpressaoBoleto::DevolveSobra(Execucao& e) noexcept {
    // The method is noexcept and runs while another exception may be on its way, so everything is
    // caught here; an exception leaving it would end the program.
    try {
        bool algum = false;
        // When each block was used to its end no transaction is opened.
        for (const auto& [c, b] : e.blocos) algum = algum || b.usados < b.quantidade;
        if (!algum) return;
        db::Transaction t(*Q_Impressao_Boleto_Laser->Database());
        for (const auto& [c, b] : e.blocos) {
            if (b.usados == b.quantidade) continue;
            auto d = NovaQuery(c.porConta ? U_eDocImpressaoBoleto_sql::DEVOLVE_CONTA : U_eDocImpressaoBoleto_sql::DEVOLVE_BANCO);
            // With base 100, five numbers drawn and three used, DEVOLVIDO is 103 and FIM is 105:
            // the counter goes back to 103 if it still stands at 105.
            d->ParamByName("DEVOLVIDO")->SetAsInteger(b.base + b.usados);
            d->ParamByName("CHAVE")->SetAsInteger(c.chave);
            d->ParamByName("FIM")->SetAsInteger(b.base + b.quantidade);
            d->ExecSQL();
        }
        t.Commit();
    } catch (...) {
        // The numbers stay a gap.
    }
}

// False means that no boleto is stored or that it could not be written, opened or printed; a
// cancel is passed on. The file is written afresh from the database at each call.
bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(bool Visualizar, std::int64_t SequencialTitulo) {
    try {
        const std::string caminho = carregarBoleto(SequencialTitulo);
        if (caminho.empty()) return false;
        return Visualizar ? AbreArquivo(caminho) : ImprimeArquivo(caminho);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
        return false;
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletosGerados(const std::vector<std::string>& Boletos) {
    try {
        auto q = NovaQuery(U_eDocImpressaoBoleto_sql::MODO_EMISSAO);
        q->Open();
        const bool visualiza = !q->IsEmpty() && Tx(q.get(), "MODO_EMISSAO_DOCUMENTO_EDOC") == "V";
        std::vector<std::string> arquivos;
        // Titles whose file could not be made may stand in the list as empty paths; they are left
        // out so that the merge gets real files.
        for (const std::string& b : Boletos)
            if (!b.empty()) arquivos.push_back(b);
        // Nothing to merge is not a failure, so the run's answer stays true.
        if (arquivos.empty()) return true;
        const std::string saida = print::PrivateFolder() + "/Merge.pdf";
        std::error_code ec;
        // The merged file has a fixed name, so the one from an earlier run is removed before the
        // new one is written.
        fs::remove(saida, ec);
        print::MergePdfs(arquivos, saida);
        // The document is opened when the emission mode is "V" or the window's Imprimir is 0;
        // otherwise it goes to the printer. A merge that throws gives false.
        if (visualiza || Imprimir == 0)
            AbreArquivo(saida);
        else
            ImprimeArquivo(saida);
        return true;
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
        return false;
    }
}

bool TF_eDocImpressaoBoleto::GravaBoletoGerado(const std::string& caminho, const std::string& origem, std::int64_t titulo,
                                               double valor, const std::string& justificativa, const std::string& linha,
                                               const std::vector<std::string>& linhas, const std::string& localPagamento,
                                               const std::vector<std::string>& mensagem) {
    // For a boleto that exists as a file: its bytes are read back from disk. GeraBoletoTitulo
    // calls GravaBoleto directly because it still has the PDF in memory.
    GravaBoleto(LeArquivo(caminho), fs::path(caminho).filename().string(), origem, titulo, valor, justificativa, linha,
                linhas, localPagamento, mensagem);
    return true;
}

void TF_eDocImpressaoBoleto::GravaBoleto(const db::Blob& bytes, const std::string& nome, const std::string& origem,
                                         std::int64_t titulo, double valor, const std::string& justificativa,
                                         const std::string& linha, const std::vector<std::string>& linhas,
                                         const std::string& localPagamento, const std::vector<std::string>& mensagem) {
    // Lines beyond the end of the list read as "", so L1 to L8 each get a value and a short list
    // leaves no parameter from an earlier use of the query.
    auto l = [&](int i) { return i < int(linhas.size()) ? linhas[std::size_t(i)] : std::string(); };
    // With an item set, the boleto and its typed line are stored on that item and the method ends;
    // the title's own boleto and typed line are not touched.
    if (ID_SERASA_PEFIN_ITEM != 0) {
        auto q = NovaQuery(U_eDocImpressaoBoleto_sql::GRAVA_BOLETO_PEFIN);
        q->ParamByName("BOLETO")->SetAsBlob(bytes);
        q->ParamByName("NOME")->SetAsString(nome);
        q->ParamByName("LINHA")->SetAsString(linha);
        for (int i = 0; i < 8; ++i) q->ParamByName("L" + std::to_string(i + 1))->SetAsString(l(i));
        q->ParamByName("LOCAL")->SetAsString(localPagamento);
        q->ParamByName("ID")->SetAsInteger(static_cast<std::int64_t>(ID_SERASA_PEFIN_ITEM));
        q->ExecSQL();
        return;
    }
    std::string completa;
    // The messages are joined with line breaks between them and none at the ends, then cut to 4000
    // characters when bound below.
    for (const std::string& m : mensagem) completa += (completa.empty() ? "" : "\n") + m;
    db::Query* q = Consulta(U_eDocImpressaoBoleto_sql::GRAVA_BOLETO);
    q->ParamByName("SEQ")->SetAsInteger(static_cast<std::int64_t>(titulo));
    q->ParamByName("BOLETO")->SetAsBlob(bytes);
    q->ParamByName("NOME")->SetAsString(nome);
    q->ParamByName("ORIGEM")->SetAsString(origem);
    q->ParamByName("VALOR")->SetAsCurrency(core::Currency(core::RoundDecimal(valor, 2)));
    q->ParamByName("JUSTIFICATIVA")->SetAsString(justificativa);
    for (int i = 0; i < 8; ++i) q->ParamByName("L" + std::to_string(i + 1))->SetAsString(l(i));
    q->ParamByName("MENSAGEM")->SetAsString(core::Copy(completa, 1, 4000));
    q->ExecSQL();
    // The typed line goes to the title in a second statement. This method does not commit, so the
    // caller's transaction keeps boleto and line together.
    db::Query* t = Consulta(U_eDocImpressaoBoleto_sql::GRAVA_LINHA_DIGITAVEL);
    t->ParamByName("LINHA")->SetAsString(linha);
    t->ParamByName("SEQ")->SetAsInteger(static_cast<std::int64_t>(titulo));
    t->ExecSQL();
}

// ---- one boleto -----------------------------------------------------------------------------

bool TF_eDocImpressaoBoleto::GravaNumeroDoTitulo(Execucao& e, std::int64_t titulo) {
    // numeroNovo must hold a value here; both callers test it first. The batch is opened if needed
    // so that number and boleto share one commit.
    AbreLote(e);
    db::Query* n = Consulta(U_eDocImpressaoBoleto_sql::NUMERA_TITULO);
    n->ParamByName("NUMERO")->SetAsString(std::to_string(*e.numeroNovo));
    n->ParamByName("SEQ")->SetAsInteger(titulo);
    n->ExecSQL();
    // The update reaches a title only while it has no number, so no row affected means that
    // another run numbered it first and the caller must use that number.
    return n->RowsAffected() == 1;
}

void TF_eDocImpressaoBoleto::GeraBoletoTitulo(Execucao& e) {
    db::Query* q = Q_Impressao_Boleto_Laser;
    // These members carry the title in hand to the other methods, and Seq_Titulo also tells the
    // error handler which counter an unwritten number came from.
    Seq_Titulo = Ch(q, "SEQUENCIAL_TITULO_RECEBER");
    Codigo_Banco = Ch(q, "CODIGO_BANCO");
    // Kept null and not turned into 0: null says that the title is on its own account, which
    // selects the counter, the range check and the guarantor's data below.
    Banco_Correspondente = F(q, "BANCO_CORRESPONDENTE")->IsNull() ? Variant::Null() : Variant(Ch(q, "BANCO_CORRESPONDENTE"));
    conta_correspondente =
        F(q, "SEQ_CONTA_CORRESPONDENTE")->IsNull() ? Variant::Null() : Variant(Ch(q, "SEQ_CONTA_CORRESPONDENTE"));
    e.numeradoNoLote = false;
    // The range warning of a title numbered in the batch, held until its boleto is committed.
    std::optional<CaixasAposOLote> aviso;
    // A second pass only when another run numbered the title while this one made its slip:
    // the slip is made again with that number.
    for (bool primeira = true;; primeira = false) {
        // Read once a run for each account.
        const std::pair<std::int64_t, std::optional<std::int64_t>> contas{
            Ch(q, "SEQ_CONTA_CORRENTE_DEFAULT"),
            conta_correspondente.IsNull() ? std::nullopt : std::optional<std::int64_t>(conta_correspondente.AsInteger())};
        // Found or read once for each pair of accounts. Adding to a std::map does not move its
        // other entries, so the iterator stays good until the slip is filled.
        auto agencia = e.agencias.find(contas);
        if (agencia == e.agencias.end()) {
            Q_AgenciaBoleto->Close();
            Q_AgenciaBoleto->ParamByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsInteger(contas.first);
            AtribuiParametro(Q_AgenciaBoleto->ParamByName("SEQ_CONTA_CORRESPONDENTE"), conta_correspondente);
            Q_AgenciaBoleto->Open();
            boleto::TCedenteBanco a;
            a.comPostoAgencia = true;
            boleto::LeAgencia(a, *Q_AgenciaBoleto);
            Q_AgenciaBoleto->Close();
            // The company's register is the run's (read once with its titles).
            boleto::LeEmpresa(a, *Q_DadosCedente);
            agencia = e.agencias.emplace(contas, std::move(a)).first;
        }
        // The number is needed before the range check and the slip. On a second pass the title is
        // in jaNumerado, so its block is skipped and the number on its row is read.
        NumeroBoletoTitulo = NossoNumeroDoTitulo(e, Seq_Titulo);
        if (!Banco_Correspondente.IsNull()) {
            // A title with a correspondent takes its range from the correspondent's bank and
            // account, not from its own.
            banco_NN = Banco_Correspondente.AsInteger();
            sequencial_conta = Ch(q, "SEQ_CONTA_CORRESPONDENTE");
        } else {
            banco_NN = Codigo_Banco;
            sequencial_conta = Ch(q, "SEQ_CONTA_CORRENTE_DEFAULT");
        }
        // The range is checked against the counter as it stood once this title had its number.
        // A title on its own account whose range has no end has nothing to check.
        // The batch is committed before the warning, unless it holds this title's number without
        // its boleto: then the warning waits for the boleto (a block's number is written with it).
        if (primeira && !(Banco_Correspondente.IsNull() && F(q, "NOSSO_NUMERO_FIM")->IsNull())) {
            // The counter as this run sees it. With base 100, five drawn and two handed out it is
            // 102, although the reservation already moved the stored counter to 105. No value
            // means that the run drew no block from that counter.
            const auto atual = [&e](const boleto::TContadorNN& c) -> std::optional<std::int64_t> {
                const auto b = e.blocos.find(c);
                if (b == e.blocos.end()) return std::nullopt;
                return b->second.base + b->second.usados;
            };
            db::Query* faixa = Consulta(FaixaNossoNumero_sql::FAIXA_NOSSO_NUMERO);
            if (e.numeradoNoLote) {
                // The number sits in the batch without its boleto, so nothing may commit merely
                // for a warning. No commit callback is passed to the check; its boxes with only OK
                // are held, and one that asks still commits.
                aviso.emplace([this, &e] { FechaLote(e); });
                boleto::AcabouFaixaNN(Variant(banco_NN), Variant(sequencial_conta), atual, {}, faixa,
                                      [&aviso](std::function<void()> mostra) { aviso->Adia(std::move(mostra)); });
                // The application's own dialogs are back while the slip is made, so boxes from
                // that work are not held. The range warning stays in the list until Entrega.
                aviso->Solta();
            } else {
                // Here the batch holds no number without its boleto, so the check may commit it
                // before a warning. A number from a block is not yet written anywhere.
                boleto::AcabouFaixaNN(Variant(banco_NN), Variant(sequencial_conta), atual, [this, &e] { FechaLote(e); },
                                      faixa);
            }
        }
        if (Nr(q, "UTILIZA_COBREBEMX") == 1) {
            // The component prints the slip with the number: the title keeps it.
            if (e.numeroNovo && !GravaNumeroDoTitulo(e, Seq_Titulo)) {
                // Marked before the number is asked for again, otherwise the next number of the
                // block would be handed out instead of the one the title already has.
                e.jaNumerado.insert(Seq_Titulo);
                NumeroBoletoTitulo = NossoNumeroDoTitulo(e, Seq_Titulo);
            }
            // The number is on the title now, so the error handler reached through the abort below
            // must not give it back to the block.
            e.numeroNovo.reset();
            FechaLote(e);
            e.numeradoNoLote = false;
            if (aviso) aviso->Entrega();
            // For bank 104 the first character is dropped from the number handed to the component.
            // This comes after the number was written, so the title keeps it whole.
            if (Codigo_Banco == 104 && !NumeroBoletoTitulo.empty()) NumeroBoletoTitulo.erase(0, 1);
            ImprimeBoletoCobreBemX();
            // A title on the component ends the run: the abort leaves GerarBoleto as an exception,
            // and later titles and the merge are not reached.
            core::Abort();
        }
        PreencheBoleto(e.opcaoValor, agencia->second);
        // Read after PreencheBoleto, because the typed line is taken from the component once it is
        // filled with this title.
        const std::string linha = gbBoleto.LinhaDigitavel();
        const std::string local = core::Copy(gbBoleto.LocalPagamento, 1, 70);
        // The stored lines: the remark's sentences when there is a remark, else the slip's lines.
        std::vector<std::string> linhas(8);
        const std::string observacao = ObservacaoBoleto(e.opcaoValor);
        if (!core::Trim(observacao).empty()) {
            linhas = LinhasDaObservacao(observacao);
        } else {
            for (std::size_t i = 0; i < 8 && i < gbBoleto.Instrucoes.size(); ++i)
                linhas[i] = core::Copy(gbBoleto.Instrucoes[i], 1, 70);
        }
        std::vector<std::string> mensagem;
        std::string pdf;
        // The call gives the file's path and, through pdf, its bytes, so the boleto is stored from
        // memory without reading the file again.
        e.arquivo = gbBoleto.GerarPDF("X", e.origem, mensagem, pdf);
        // The number, the boleto and the typed line go in together, in the open batch.
        AbreLote(e);
        // From here until the flag is cleared an exception rolls the whole batch back; outside
        // this stretch what the batch holds is complete and can be committed.
        e.escrevendo = true;
        if (e.numeroNovo && !GravaNumeroDoTitulo(e, Seq_Titulo)) {
            // Nothing of this title was written, so the flag goes off and the file with the
            // unusable number is removed. On the second pass numeroNovo is empty and this branch
            // cannot be taken again, so there are two passes at most.
            e.jaNumerado.insert(Seq_Titulo);
            e.escrevendo = false;
            std::error_code ec;
            fs::remove(e.arquivo, ec);
            continue;
        }
        GravaBoleto(db::Blob(pdf.begin(), pdf.end()), fs::path(e.arquivo).filename().string(), e.origem, Seq_Titulo,
                    Nr(q, "VALOR"), e.justificativa, linha, linhas, local, mensagem);
        e.escrevendo = false;
        // Written with its boleto, so it no longer belongs to those the error handler may return.
        e.numeroNovo.reset();
        break;
    }
    // The title's number and boleto committed together, then its warning.
    if (aviso) aviso->Entrega();
    // The number has its boleto now, so a failure in the notification below lets the batch be
    // committed instead of rolled back.
    e.numeradoNoLote = false;
    // Origin "A" attaches the stored copy, and a failure marks the run. Other origins attach the
    // file just made, and their answer does not change the run's.
    if (e.origem == "A") {
        if (!GerarNotificacaoEnvioBoleto(Seq_Titulo, e.envia)) {
            e.une = false;
            e.resultado = false;
        }
    } else {
        GerarNotificacaoEnvioBoleto(Seq_Titulo, e.arquivo, e.envia);
    }
    // Counted after the notification. If a box already forced a commit, the count was reset and
    // this title is the first of the next batch.
    if (++e.noLote >= TitulosPorLote) FechaLote(e);
}

// The title onto the component: what a title sets overwrites, the rest stays from the one
// before.
void TF_eDocImpressaoBoleto::PreencheBoleto(int opcaoValor, const boleto::TCedenteBanco& agencia) {
    db::DataSet* q = Q_Impressao_Boleto_Laser;
    boleto::TgbTitulo& g = gbBoleto;
    const int banco = static_cast<int>(Codigo_Banco);
    const std::string correspondente = Banco_Correspondente.IsNull() ? "" : std::to_string(Banco_Correspondente.AsInteger());
    // The title's own place of payment comes first, then the fixed text for bank 341, and last the
    // city that is also used in the payer's address.
    if (!F(q, "LOCAL_PAGAMENTO")->IsNull())
        g.LocalPagamento = Tx(q, "LOCAL_PAGAMENTO");
    else if (banco == 341)
        g.LocalPagamento = "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ";
    else
        g.LocalPagamento = Tx(q, "CIDADE");
    g.Cedente.LinhaDigitavelRecibPagador = Tx(q, "LINHA_DIGITAVEL_RECIB_PAGADOR");
    g.DataVencimento = Dt(q, "DATA_VENCIMENTO");
    if (g.DataVencimento != 0) {
        // Day of the year in three digits followed by the last digit of the year: 1 February in a
        // year ending in 5 is day 32 and gives "0325". The + 1 makes 1 January day 1.
        const core::TDateTime inicio = core::EncodeDate(core::YearOf(g.DataVencimento), 1, 1);
        const int dia = static_cast<int>(std::floor(g.DataVencimento) - inicio) + 1;
        g.DataJuliana = core::FormatFloat("000", dia) + std::to_string(core::YearOf(g.DataVencimento) % 10);
    }
    g.Parcela = Tx(q, "PARCELA");
    g.TipoIdentificadorBoleto = static_cast<int>(Nr(q, "TIPO_IDENTIFICADOR_BOLETO"));
    g.CobrancaRegistrada = static_cast<int>(Nr(q, "COBRANCA_REGISTRADA"));
    // Banks 107 and 741 go out on the slip under code 237. The choices below still test the
    // title's own bank in the local variable.
    g.Cedente.ContaBancaria.Banco.Codigo = (banco == 107 || banco == 741) ? "237" : std::to_string(Codigo_Banco);
    // The title's issuer name has precedence over the company's. Bank 604 then replaces either
    // with the beneficiary's name.
    g.Cedente.Nome = Tx(q, "NOME_CEDENTE").empty() ? Tx(Q_DadosCedente, "CEDENTE") : Tx(q, "NOME_CEDENTE");
    if (banco == 604) g.Cedente.Nome = Tx(q, "NOME_BENEFICIARIO");
    if (Nr(q, "IMPRIME_ENDERECO_CEDENTE") == 1) g.Cedente.EnderecoCedente = Tx(q, "ENDERECO_CEDENTE");
    g.Cedente.IdentificacaoEmpresa = Tx(q, "IDENTIFICACAO_EMPRESA_COBRANCA");
    g.Cedente.CodigoEmpresaBanco = Tx(q, "CODIGO_EMPRESA_BANCO");
    // The codes are numbers written with the mask; a code that is not a number stops the run.
    auto codigo = [](const std::string& mascara, const std::string& valor) {
        // An empty code becomes zero and so fills the mask: "12345" gives "000012345" and an empty
        // one nine zeros.
        return core::FormatFloat(mascara, core::StrToFloat(core::Trim(valor).empty() ? "0" : core::Trim(valor)));
    };
    const std::string cedente = Tx(q, "CODIGO_CEDENTE");
    if (banco == 707) {
        g.Cedente.CodigoCedente = codigo("000000000", Tx(q, "CODIGO_CEDENTE_DAYCOVAL"));
        g.Cedente.DigitoCodigoCedente = Tx(q, "DIGITO_CEDENTE_DAYCOVAL");
        g.Cedente.CodigoConvenio = Tx(q, "OPERACAO_DAYCOVAL");
    } else if (banco == 224) {
        g.Cedente.CodigoCedente = codigo("000000000", cedente);
        g.Cedente.DigitoCodigoCedente = Tx(q, "DIGITO_CEDENTE");
        g.Cedente.CodigoConvenio = Tx(q, "OPERACAO_DAYCOVAL");
    } else {
        // Bank 33 writes a code of up to seven characters in seven digits, so "12345" gives
        // "0012345"; a longer code and the other banks use nine.
        g.Cedente.CodigoCedente = codigo(banco == 33 && core::Length(cedente) <= 7 ? "0000000" : "000000000", cedente);
        g.Cedente.DigitoCodigoCedente = Tx(q, "DIGITO_CEDENTE");
        // Banco do Brasil's agreement leads its nosso número (17 digits: 7, 11: 6); other
        // banks, and a number without it, take the account's code at the bank.
        const std::size_t n = Digitos(NumeroBoletoTitulo).size();
        g.Cedente.CodigoConvenio = banco == 1 && (n == 17 || n == 11)
                                       ? NumeroBoletoTitulo.substr(0, n == 17 ? 7 : 6)
                                       : Tx(q, "CODIGO_EMPRESA_BANCO");
    }
    boleto::TContaBancaria& c = g.Cedente.ContaBancaria;
    g.Cedente.Cedente7posicoes = banco == 104 && core::Length(cedente) == 7;
    c.NossoNumeroRegraPadrao = static_cast<int>(Nr(q, "NOSSO_NUMERO_REGRA_PADRAO"));
    c.BoletoResponsabilidade = Tx(q, "BOLETO_RESPONSABILIDADE").empty() ? "B" : Tx(q, "BOLETO_RESPONSABILIDADE");
    // Must stay after the branches above, because for these two banks it replaces the agreement
    // they have just set.
    if (banco == 246 || banco == 643) g.Cedente.CodigoConvenio = Tx(q, "CODIGO_CONVENIO_PAGAMENTO");
    // A copy, because the cached entry serves each title of the same accounts; what this title
    // sets on it must not pass to the next.
    boleto::TCedenteBanco d = agencia;
    d.banco = banco;
    d.correspondente = correspondente;
    boleto::LeContaDoTitulo(d, *q);
    boleto::MontaCedenteBanco(g, d);
    g.DataDocumento = Dt(q, "DATA_EMISSAO");
    g.NumeroDocumento = NomeArquivoValido(Tx(q, "NUMERO_TITULO"));
    g.DataProcessamento = core::Now();
    g.NossoNumero = NumeroBoletoTitulo;

    // The tests are made here on the raw fields. A null TIPO_COBRANCA_CARTEIRA reads as 0 and so
    // counts as the type 0 case.
    g.Carteira = boleto::CarteiraBoleto(banco, !F(q, "CARTEIRA_IMPRESSAO")->IsNull(), Tx(q, "CARTEIRA_IMPRESSAO"),
                                        Nr(q, "COBRANCA_REGISTRADA") == 1, Nr(q, "TIPO_COBRANCA_CARTEIRA") == 0,
                                        Metodo_Faturamento, Tx(q, "CARTEIRA"));
    const double valor = Nr(q, "VALOR");
    g.ValorDocumento = Moeda(valor);
    if (opcaoValor != 2) {
        // Under these three methods the discount goes to the slip as an abatement, dated only for
        // METODO_E; under the others it is a discount with its limit date.
        if (Metodo_Faturamento == "METODO_C" || Metodo_Faturamento == "METODO_H" || Metodo_Faturamento == "METODO_E") {
            g.ValorAbatimento = Moeda(Nr(q, "VALOR_DESCONTO"));
            if (Metodo_Faturamento == "METODO_E") g.DataAbatimento = Dt(q, "DATA_DESCONTO");
        } else {
            g.DataDesconto = Dt(q, "DATA_DESCONTO");
            g.ValorDesconto = Moeda(Nr(q, "VALOR_DESCONTO"));
        }
        // Under METODO_C the daily interest is a percentage of the title: 1000.00 at 0.033 gives
        // 0.33 a day. Otherwise the column already holds the amount.
        g.ValorMoraJuros = Calculo_Mora == "METODO_C" ? Moeda(valor * Nr(q, "MORA_DIARIA") / 100)
                                                      : Moeda(Nr(q, "MORA_DIARIA"));
    }

    // The instruction lines.
    g.GeraObsevacaoPadraoVariaveis = 0;
    boleto::TInstrucoesBoleto instrucoes;
    instrucoes.metodo = Metodo_Faturamento;
    instrucoes.banco = banco;
    instrucoes.correspondente = correspondente;
    // Must be called before the three members it sets are read: the mode just below, the protest
    // flag passed to the instructions and the abatement flag tested for the discount.
    instrucoes.observacao = ObservacaoBoleto(opcaoValor);
    if (!instrucoes.observacao.empty()) g.GeraObsevacaoPadraoVariaveis = GerarObsPadraoVariaveis;
    instrucoes.especie = core::Trim(Tx(q, "ESPECIE_BOLETO"));
    instrucoes.valor = valor;
    instrucoes.multa = Nr(q, "MULTA");
    instrucoes.multaImpressa = Numero(Nr(q, "MULTA"));
    instrucoes.empresaLocalUm = Nr(q, "EMPRESA_LOCAL") == 1;
    instrucoes.cgcCedente = Tx(Q_DadosCedente, "CGC");
    instrucoes.clienteRepresentante = Tx(q, "CODIGO_CLIENTE_REPRESENTANTE");
    instrucoes.notaSaida = Numero(Nr(q, "NOTA_SAIDA"));
    instrucoes.semMultaNemMora = opcaoValor == 2;
    instrucoes.metodoESemBancoDoBrasil = true;
    instrucoes.ordemAntesDoProtesto = true;
    // Set when the remark carried the protest marker, so the instruction builder knows that the
    // remark already deals with it.
    instrucoes.protestoNaObservacao = ObservacaoDiasProtesto != 0;
    boleto::MontaInstrucoesBoleto(g, instrucoes);
    if (opcaoValor == 2) {
        // Added after the builder has run, so these two lines follow the instructions it made.
        g.Instrucoes.push_back("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.");
        g.Instrucoes.push_back("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
    }

    // The payer and the rest.
    g.Sacado.Nome = Tx(q, "NOME_CLIENTE");
    // "F" is an individual, whose number is used as it is stored. Any other value, null included,
    // is taken as a company and its number goes through FormataCGC15.
    if (Tx(q, "TIPO_INSCRICAO") == "F") {
        g.Sacado.TipoInscricao = boleto::TTipoInscricao::tiPessoaFisica;
        g.Sacado.NumeroCPFCGC = Tx(q, "CNPJ_CLIENTE");
    } else {
        g.Sacado.TipoInscricao = boleto::TTipoInscricao::tiPessoaJuridica;
        g.Sacado.NumeroCPFCGC = FormataCGC15(Tx(q, "CNPJ_CLIENTE"));
    }
    g.Sacado.Endereco =
        boleto::EnderecoBoleto(Tx(q, "ENDERECO"), Tx(q, "CEP"), Tx(q, "BAIRRO"), Tx(q, "CIDADE"), Tx(q, "UF"));
    // Filled when the company's parameter asks for it and the remark did not carry the abatement
    // marker, so the same abatement is not announced twice.
    g.DescontoAbatimento = !Q_Parametros->IsEmpty() && Nr(Q_Parametros, "DESCONTO_ABATIMENTO_BOLETO") == 1 &&
                                   ObservacaoValorAbatimento == 0
                               ? Moeda(Nr(q, "DESCONTO_ABATIMENTO"))
                               : core::Currency();
    if (!Banco_Correspondente.IsNull() || Nr(q, "IMPRIME_SACADOR_AVALISTA") == 1) {
        g.SacadoAvalista.Nome = Tx(q, "SACADOR_AVALISTA");
        const std::string avalista = Tx(q, "SACADOR_AVALISTA_CNPJ");
        // Without a single digit in the guarantor's number the row's CNPJ column is used instead.
        g.SacadoAvalista.NumeroCPFCGC = FormataCNPJ14(Digitos(avalista).empty() ? Tx(q, "CNPJ") : avalista);
    }
    if (!Q_ParametrosFinanceiro->IsEmpty())
        g.ImprimeComprovanteEntrega = Nr(Q_ParametrosFinanceiro, "IMPRIME_COMPROVANTE_ENTREGA") == 1
                                          ? boleto::TSimNao::aSim
                                          : boleto::TSimNao::aNao;
}

// ---- the observation text -------------------------------------------------------------------

std::string TF_eDocImpressaoBoleto::SubstituiValorAbatimento(std::string texto, int modo, int opcaoValor,
                                                             double abatimento, int& flag) {
    if (texto.find("<valor abatimento>") == std::string::npos) return texto;
    // The flag tells that the marker was in the text, even when an empty value replaces it. In
    // mode 1 the marker becomes a whole sentence, and nothing without an abatement or under a
    // value option other than 0. Other modes write just the amount, zero included.
    flag = 1;
    std::string valor;
    if (modo == 1)
        valor = abatimento > 0 && opcaoValor == 0
                    ? " Conceder Abatimento de R$" + core::FormatFloat(",0.00", abatimento) + " sobre o Valor do Título"
                    : "";
    else
        valor = core::FormatFloat(",0.00", abatimento);
    return Substitui(texto, "<valor abatimento>", valor);
}

std::string TF_eDocImpressaoBoleto::SubstituiDiasProtesto(std::string texto, int modo, double dias, int& flag) {
    if (texto.find("<dias protesto>") == std::string::npos) return texto;
    // Flagged like the abatement. Five days give "Sujeito a Protesto após 5 dias do Vencimento" in
    // mode 1 and "5" in the others; zero days give nothing in mode 1 and "0" otherwise.
    flag = 1;
    std::string valor = Numero(dias);
    if (modo == 1) valor = dias > 0 ? "Sujeito a Protesto após " + valor + " dias do Vencimento" : "";
    return Substitui(texto, "<dias protesto>", valor);
}

std::string TF_eDocImpressaoBoleto::SubstituiMulta(std::string texto, double valorMulta, double multa) {
    // The order of these replacements does not matter: each marker includes its opening bracket,
    // so "<multa>" is not found inside "<valor multa>". The last two markers receive the same
    // percentage.
    texto = Substitui(texto, "<valor multa>", Mascara(valorMulta));
    texto = Substitui(texto, "<multa>", Mascara(multa));
    return Substitui(texto, "<percentual multa>", Mascara(multa));
}

std::string TF_eDocImpressaoBoleto::SubstituiMoraDiaria(std::string texto, double mora, double percentual) {
    texto = Substitui(texto, "<valor mora diaria>", Mascara(mora));
    return Substitui(texto, "<percentual mora diaria>", Mascara(percentual));
}

std::string TF_eDocImpressaoBoleto::SubstituiDesconto(std::string texto, double valor, double percentual) {
    texto = Substitui(texto, "<valor desconto>", Mascara(valor));
    return Substitui(texto, "<percentual desconto>", Mascara(percentual));
}

// A date text that is not a date leaves its variable in the text.
std::string TF_eDocImpressaoBoleto::SubstituiData(std::string texto, const std::string& variavel,
                                                  const std::string& data) {
    if (texto.find(variavel) == std::string::npos) return texto;
    // A missing date takes the marker out, unlike an unreadable one. A readable date is written
    // again with a two-digit day and month and a four-digit year.
    if (core::Trim(data).empty()) return Substitui(texto, variavel, "");
    core::TDateTime d = 0;
    if (!core::TryStrToDate(core::Trim(data), d)) return texto;
    return Substitui(texto, variavel, core::FormatDateTime("dd/mm/yyyy", d));
}

std::string TF_eDocImpressaoBoleto::ObservacaoBoleto(int OpcaoValor) {
    // The three results are cleared first so that a title without a remark does not inherit those
    // of the title before. Callers must read them after this call.
    ObservacaoValorAbatimento = 0;
    ObservacaoDiasProtesto = 0;
    GerarObsPadraoVariaveis = 0;
    db::DataSet* q = Q_Impressao_Boleto_Laser;
    // A title with a correspondent uses the correspondent bank's remark when its account has none.
    const std::int64_t banco = F(q, "BANCO_CORRESPONDENTE")->IsNull() ? Ch(q, "CODIGO_BANCO") : Ch(q, "BANCO_CORRESPONDENTE");
    std::optional<std::string> texto;
    int modo = 0;
    // Within a run an account's and a bank's remark are read once.
    const std::pair<std::int64_t, std::int64_t> chave{Ch(q, "SEQ_CONTA_CORRENTE_DEFAULT"), banco};
    bool lida = false;
    if (execucao_)
        if (auto l = execucao_->observacoes.find(chave); l != execucao_->observacoes.end()) {
            std::tie(texto, modo) = l->second;
            lida = true;
        }
    if (!lida) {
        db::Query* c = Consulta(U_eDocImpressaoBoleto_sql::OBSERVACAO_CONTA);
        c->ParamByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsInteger(chave.first);
        c->Open();
        // The account's mode is taken even when its text is null; the bank's text below is then
        // used with that mode. An account that does not use a remark leaves the mode at 0.
        if (!c->IsEmpty() && Nr(c, "UTILIZA_OBSERVACAO_BOLETO") == 1) {
            modo = static_cast<int>(Nr(c, "GERAR_OBS_PADRAO_VARIAVEIS"));
            if (!F(c, "OBSERVACAO_BOLETO")->IsNull()) texto = Tx(c, "OBSERVACAO_BOLETO");
        }
        if (!texto) {
            db::Query* b = Consulta(U_eDocImpressaoBoleto_sql::OBSERVACAO_BANCO);
            b->ParamByName("BANCO")->SetAsInteger(banco);
            b->Open();
            if (!b->IsEmpty() && !F(b, "OBSERVACAO_BOLETO")->IsNull()) texto = Tx(b, "OBSERVACAO_BOLETO");
        }
        // The text is kept with its markers, since their values differ from title to title. An
        // absent remark is kept as well, so it is not looked for again.
        if (execucao_) execucao_->observacoes[chave] = {texto, modo};
    }
    if (!texto) return "";
    GerarObsPadraoVariaveis = modo;
    const std::int64_t seq = Ch(q, "SEQUENCIAL_TITULO_RECEBER");
    std::string o = *texto;
    o = SubstituiLido(o, "<numero nota>", U_eDocImpressaoBoleto_sql::NOTA_DO_TITULO, seq, "NOTA_SAIDA");
    o = SubstituiLido(o, "<numero pedido>", U_eDocImpressaoBoleto_sql::PEDIDO_DO_TITULO, seq, "NUMERO_PEDIDO");
    o = SubstituiLido(o, "<codigo cliente>", U_eDocImpressaoBoleto_sql::CLIENTE_DO_TITULO, seq, "CODIGO_CLIENTE");
    o = SubstituiLido(o, "<codigo agente>", U_eDocImpressaoBoleto_sql::CLIENTE_DO_TITULO, seq, "CODIGO_REPRESENTANTE");
    o = SubstituiValorAbatimento(o, modo, OpcaoValor, Nr(q, "DESCONTO_ABATIMENTO"), ObservacaoValorAbatimento);
    // This marker has an underscore and is a different one from "<valor multa>", which
    // SubstituiMulta handles; both receive the same amount.
    o = Substitui(o, "<valor_multa>", Mascara(Nr(q, "VALOR_MULTA")));
    o = SubstituiDiasProtesto(o, modo, Nr(q, "DIAS_PROTESTO"), ObservacaoDiasProtesto);
    o = SubstituiMulta(o, Nr(q, "VALOR_MULTA"), Nr(q, "MULTA"));
    o = SubstituiMoraDiaria(o, Nr(q, "MORA_DIARIA"), Nr(q, "PERCENTUAL_MORA_DIARIA"));
    o = SubstituiDesconto(o, Nr(q, "VALOR_DESCONTO"), Nr(q, "DESCONTO"));
    o = SubstituiData(o, "<data desconto>",
                      F(q, "DATA_DESCONTO")->IsNull() ? "" : core::FormatDateTime("dd/mm/yyyy", Dt(q, "DATA_DESCONTO")));
    std::string protesto;
    // Due date without its time plus the days, so the 10th and 5 days give the 15th. With no days
    // or no due date the text stays empty and the marker is taken out.
    if (Nr(q, "DIAS_PROTESTO") > 0 && Dt(q, "DATA_VENCIMENTO") != 0)
        protesto = core::FormatDateTime("dd/mm/yyyy", std::floor(Dt(q, "DATA_VENCIMENTO")) + Nr(q, "DIAS_PROTESTO"));
    return SubstituiData(o, "<data protesto>", protesto);
}

// ---- the e-mail queue -----------------------------------------------------------------------

std::string TF_eDocImpressaoBoleto::EmailsFinanceirosEntidade(std::int64_t entidade) {
    auto q = NovaQuery(U_eDocImpressaoBoleto_sql::EMAILS_ENTIDADE);
    q->ParamByName("ID_ENTIDADE")->SetAsInteger(static_cast<std::int64_t>(entidade));
    q->Open();
    // Addresses are joined with ";" and none at the ends. An entity without addresses gives "",
    // which the notification below takes as no recipient.
    std::string emails;
    for (q->First(); !q->Eof(); q->Next()) emails += (emails.empty() ? "" : ";") + Tx(q.get(), "EMAIL");
    return emails;
}

// The empty path tells the method below to load the stored boleto itself, for titles whose file
// the caller does not have at hand.
bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(std::int64_t SequencialTitulo, bool Enviar) {
    return GerarNotificacaoEnvioBoleto(SequencialTitulo, "", Enviar);
}

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(std::int64_t SequencialTitulo, const std::string& Caminho,
                                                         bool Enviar) {
    // True means that nothing failed, so a title that is not to be sent, or whose data say it
    // takes no e-mail, does not mark the run.
    if (!Enviar) return true;
    {
        auto envia = NovaQuery(U_eDocImpressaoBoleto_sql::ENVIA_EMAIL);
        envia->ParamByName("SEQ")->SetAsInteger(static_cast<std::int64_t>(SequencialTitulo));
        envia->Open();
        if (envia->IsEmpty()) return true;
    }
    auto d = NovaQuery(U_eDocImpressaoBoleto_sql::DADOS_EMAIL);
    d->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(static_cast<std::int64_t>(SequencialTitulo));
    d->Open();
    // Missing parameters are reported in the manager's log when there is one, which needs no
    // answer, and in a box otherwise. The title does not count as failed.
    if (d->IsEmpty()) {
        if (gerenciador_.existe && gerenciador_.log) {
            gerenciador_.log("Esta empresa não está com parâmetros de Notificação configurados.");
        } else {
            // What the titles before wrote is committed before the clerk reads the box.
            if (execucao_) FechaLote(*execucao_);
            ui::MessageDlg("ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.", ui::mtWarning,
                           {ui::mbOK});
        }
        return true;
    }
    db::DataSet* q = d.get();
    const std::string destinatarios = EmailsFinanceirosEntidade(Ch(q, "ID_ENTIDADE"));
    TF_Notify notify(this);
    // Shared, because the list handed to the sender refers to the same notification.
    auto n = std::make_shared<TNotificacoes>();
    n->chave = Variant(SequencialTitulo);
    n->tabela = Variant(std::string("KORVA_FIN.TITULO_RECEBER"));
    n->remetente = Variant(Tx(q, "REMETENTE_DEFAULT"));
    n->destinatario = Variant(destinatarios);
    n->assunto = Variant(Tx(q, "ASSUNTO"));
    n->mensagem = Variant(Tx(q, "MENSAGEM"));
    n->nome = Variant(Tx(q, "RAZAO_SOCIAL"));
    n->codigoEmpresa = Variant(Ch(q, "CODIGO_EMPRESA"));
    n->idProcesso = F(q, "ID_PROCESSO_NOTIFICACAO")->IsNull() ? Variant::Null() : Variant(Ch(q, "ID_PROCESSO_NOTIFICACAO"));
    n->Entidade->idEntidade = Variant(Ch(q, "ID_ENTIDADE"));
    // Each of these tags is its column's name between angle brackets, so a new one needs just the
    // column in the query and its name here.
    for (const char* c : {"EMPRESA_CNPJ", "EMPRESA_RAZAO_SOCIAL", "EMPRESA_ENDERECO", "EMPRESA_CEP", "EMPRESA_UF",
                          "EMPRESA_CIDADE"})
        n->Entidade->adicionarTag(Variant("<" + std::string(c) + ">"), Variant(Tx(q, c)));
    n->Entidade->adicionarTag(Variant(std::string("<CLIENTE_CNPJ>")), Variant(Tx(q, "CLIENTE_CNPJ")));
    n->Entidade->adicionarTag(Variant(std::string("<CLIENTE_RAZAO_SOCIAL>")), Variant(Tx(q, "RAZAO_SOCIAL")));
    // These tags get empty values, since this notification concerns one title and carries no
    // totals of the customer's other titles or credit.
    for (const char* c : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                          "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                          "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>"})
        n->Entidade->adicionarTag(Variant(std::string(c)), Variant(std::string()));
    n->Entidade->adicionarTag(Variant(std::string("<TITULO_DATA_VENCIMENTO>")),
                              Variant(F(q, "DATA_VENCIMENTO")->IsNull()
                                          ? std::string()
                                          : core::FormatDateTime("dd/mm/yyyy", Dt(q, "DATA_VENCIMENTO"))));
    n->Entidade->adicionarTag(Variant(std::string("<TITULO_NUMERO_NOTA>")), Variant(Tx(q, "NOTA_SAIDA")));
    // The path given is used first and the stored boleto otherwise. If neither yields a file the
    // notification goes out with no attachment and no attachment tag.
    const std::string caminho = Caminho.empty() ? carregarBoleto(SequencialTitulo) : Caminho;
    if (!caminho.empty()) {
        auto a = std::make_shared<TAnexo>();
        const std::string nome = fs::path(caminho).filename().string();
        a->nomeArquivo = Variant(nome);
        a->caminhoArquivo = Variant(caminho);
        a->tamanhoArquivo = Variant(TF_Notify::getTamanhoArquivoFormatado(caminho));
        n->ListaAnexos.Add(nome, a);
        n->Entidade->adicionarTag(Variant(std::string("<LISTA_ANEXO>")), Variant(nome));
    }
    // Both a recipient and a sender are required; without either the title falls through to the
    // log below.
    if (!core::Trim(destinatarios).empty() && !core::Trim(Tx(q, "REMETENTE_DEFAULT")).empty()) {
        TListaNotificacoes lista;
        lista.Add(n->chave.AsString(), n);
        // With no batch open there is no lock to protect, so the sender's boxes may appear at
        // once.
        if (!execucao_ || !execucao_->lote) return notify.notificar(lista);
        Execucao& e = *execucao_;
        // While the sender runs inside the batch its boxes with only OK are held, and one that
        // asks something commits the batch first.
        CaixasAposOLote caixas([this, &e] { FechaLote(e); });
        bool gravado = false;
        try {
            gravado = notify.notificar(lista);
        } catch (...) {
            try {
                // Boxes already held are still shown, after the commit. A failure in doing so is
                // swallowed so that the sender's own exception is the one that goes on.
                caixas.Entrega();
            } catch (...) {
            }
            throw;
        }
        // Comes before the return so that the clerk sees this title's boxes before the next title
        // is started.
        caixas.Entrega();
        return gravado;
    }
    // The first title of the window that lacks a sender or recipient is logged and answers false.
    // Later ones, and those in a window without the manager, answer true.
    if (!AvisoNotificacaoExibido && gerenciador_.existe) {
        std::string numero, serie;
        // The invoice's number and series are read for the log text alone; a title without one
        // leaves both empty.
        auto nfe = NovaQuery(U_eDocImpressaoBoleto_sql::NFE_DO_TITULO);
        nfe->ParamByName("SEQ")->SetAsInteger(static_cast<std::int64_t>(SequencialTitulo));
        nfe->Open();
        if (!nfe->IsEmpty()) {
            numero = Tx(nfe.get(), "NUMERO_DOCUMENTO");
            serie = Tx(nfe.get(), "SERIE");
        }
        if (gerenciador_.log) {
            // Two separate tests, so a title that lacks both addresses gets both lines in the log.
            if (core::Trim(Tx(q, "REMETENTE_DEFAULT")).empty())
                gerenciador_.log("É necessário informar o email do remetente(Processo Notificação 1) para a NFe " +
                                 numero + " série " + serie);
            if (core::Trim(destinatarios).empty())
                gerenciador_.log(
                    "É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) para a NFe " +
                    numero + " série " + serie);
        }
        AvisoNotificacaoExibido = true;
        return false;
    }
    return true;
}

// ---- the automation component ---------------------------------------------------------------

void TF_eDocImpressaoBoleto::ImprimeBoletoCobreBemX() {
    // A new component for each slip, so nothing set for an earlier title remains in it.
    CobreBemX = std::make_unique<boleto::TCobreBemX>();
    // NumeroBoletoTitulo is passed as GeraBoletoTitulo left it, already without its first
    // character for bank 104.
    boleto::TContextoCobreBemX contexto{Q_Impressao_Boleto_Laser, Q_ParametrosFinanceiro, Q_Parametros,
                                        Q_AgenciaBoleto, Calculo_Mora, Calculo_Multa, NumeroBoletoTitulo, {}};
    contexto.observacao = [this] {
        // The remark is obtained in its own statement because it sets ObservacaoValorAbatimento.
        // Within a single make_pair call the order in which the arguments are evaluated is not
        // fixed, and the old flag could be read.
        const std::string o = ObservacaoBoleto(0);
        return std::make_pair(o, ObservacaoValorAbatimento);
    };
    // The account is set up first, then the document is filled, and the slip is printed last,
    // without a preview.
    boleto::ConfiguraContaCobreBemX(*CobreBemX, contexto);
    boleto::PreencheDocumentoCobreBemX(*CobreBemX, contexto);
    CobreBemX->ImprimeBoletosSemPreview();
}
