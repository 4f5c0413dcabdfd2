#pragma once
// The dot-matrix print job. Layouts address a page by row and column in the
// default pitch; the job records every placement so the renderers (text, ESC/P,
// PDF) and tests see exactly what a layout asked for.
//
// Rules the layouts rely on:
//  - a row must end within the form: TamanhoQteLinhas lines at the spacing in
//    force when the job opened (8 lpi rows take less of it); a row past the
//    form's last line is refused ("Erro #09") rather than spilling onto the next;
//  - a column below 1 or beyond TamanhoQteColunas is refused ("Erro #09");
//    text that starts inside the page and runs past its edge is kept whole;
//  - later text overwrites earlier text on the same cells;
//  - Imp/ImpF on a job that is not open place nothing ("Erro #06");
//  - geometry stays on the component between runs; set while the job is open it
//    applies from the next placement on (line spacing may change mid-page).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/print/Document.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/PrintTypes.h"

namespace print {

class TRDprint;

// The component's preview options (OpcoesPreview).
class TOpcoesPreview {
public:
    bool Preview() const { return preview_; }
    void SetPreview(bool v) { preview_ = v; }
    TBotaoImprimir BotaoImprimir() const { return botaoImprimir_; }
    void SetBotaoImprimir(TBotaoImprimir v) { botaoImprimir_ = v; }
    const std::string& Titulo() const { return titulo_; }
    void SetTitulo(std::string v) { titulo_ = std::move(v); }

private:
    bool preview_ = false;
    TBotaoImprimir botaoImprimir_ = TBotaoImprimir::Ativo;
    std::string titulo_;
};

// What became of a job at Fechar: printed (its pages reached the destination),
// cancelled (the set-up or the preview closed without printing, or nothing placed),
// or failed (the destination refused it; Fechar raised the reason). A layout marks
// its document printed only when the job says so.
struct TResultadoImpressao {
    enum class Situacao { Impresso, Cancelado, Falhou };
    Situacao situacao = Situacao::Cancelado;
    int paginas = 0;   // pages delivered (of one copy)
    std::string erro;  // Falhou: what the destination said
    bool Impresso() const { return situacao == Situacao::Impresso; }
};

class TRDprint {
public:
    explicit TRDprint(std::string name = "RDprint");

    const std::string& Name() const { return name_; }

    // Geometry.
    int TamanhoQteLinhas() const { return lines_; }
    void SetTamanhoQteLinhas(int v);
    int TamanhoQteColunas() const { return columns_; }
    void SetTamanhoQteColunas(int v);
    TTamanhoQteLPP TamanhoQteLPP() const { return lpp_; }
    void SetTamanhoQteLPP(TTamanhoQteLPP v);
    TFonteTamanhoPadrao FonteTamanhoPadrao() const { return pitch_; }
    void SetFonteTamanhoPadrao(TFonteTamanhoPadrao v) { pitch_ = v; }

    // Output.
    bool UsaGerenciadorImpr() const { return useSpooler_; }
    void SetUsaGerenciadorImpr(bool v) { useSpooler_ = v; }
    const std::string& PortaComunicacao() const { return port_; }
    void SetPortaComunicacao(std::string v) { port_ = std::move(v); }
    TOpcoesPreview& OpcoesPreview() { return preview_; }
    const TOpcoesPreview& OpcoesPreview() const { return preview_; }

    // Design values that layouts leave alone.
    TAcentuacao Acentuacao() const { return accents_; }
    void SetAcentuacao(TAcentuacao v) { accents_ = v; }
    TModeloImpressora ModeloImpressora() const { return model_; }
    void SetModeloImpressora(TModeloImpressora v) { model_ = v; }
    bool ReduzParaCaber() const { return shrink_; }
    void SetReduzParaCaber(bool v) { shrink_ = v; }
    // The printer's character table the job selects at start (850 by default;
    // 858, or 1252 for Latin-1). Taken from the settings by whoever installs printing.
    int CodePage() const { return codePage_; }
    void SetCodePage(int v) {
        codePage_ = v;
        codePageChosen_ = true;
    }
    int NumeroDeCopias() const { return copies_; }
    void SetNumeroDeCopias(int v) { copies_ = v < 1 ? 1 : v; }
    const std::string& Titulo() const { return title_; }
    void SetTitulo(std::string v) { title_ = std::move(v); }
    const std::string& CaptionSetup() const { return setupCaption_; }
    void SetCaptionSetup(std::string v) { setupCaption_ = std::move(v); }
    // The printer chosen in the last confirmed set-up dialog.
    const std::string& Impressora() const { return printer_; }
    void SetImpressora(std::string v) { printer_ = std::move(v); }

    long Tag() const { return tag_; }
    void SetTag(long v) { tag_ = v; }

    // Seams: the dialogs and where printed pages go. Null means the process default.
    void SetPolicy(std::shared_ptr<PrintPolicy> policy) { policy_ = std::move(policy); }
    void SetSink(std::shared_ptr<PrintSink> sink) { sink_ = std::move(sink); }

    // Operations.
    void Abrir();
    bool Setup();
    void Imp(int row, int col, std::string_view text);
    void ImpF(int row, int col, std::string_view text, TTipoFonte fonts, TColor color = clNone);
    void Novapagina();
    // Ends the job: previews it (when asked) and prints it (unless the preview was
    // closed without printing); raises what the destination said when it fails.
    TResultadoImpressao Fechar();
    // Ends an open job without previewing or delivering it: a layout that stops
    // half-way (a guard, an error) must not put a partial document on a form.
    // The result is Cancelado; nothing reaches the sink.
    void Descarta();
    // The outcome of the last job (cancelled until one printed).
    const TResultadoImpressao& Resultado() const { return result_; }

    bool Aberto() const { return open_; }
    // The page being composed (1-based), 0 when no job is open. A row placed past the
    // form goes on the forms that follow it (as the paper moves on), which are not pages
    // the layout started.
    int PaginaAtual() const { return open_ ? static_cast<int>(current_) + 1 : 0; }
    // The job as composed so far, or the last job closed.
    const PrintDocument& Documento() const { return doc_; }

    // Events (sender first).
    std::function<void(TRDprint& sender)> OnCancel;  // set-up dialog cancelled
    std::function<void(TRDprint& sender, const std::string& message)> OnErro;
    std::function<void(TRDprint& sender, int page)> OnNewPage;

private:
    void Place(int row, int col, std::string_view text, TTipoFonte fonts, bool withFonts);
    bool PastTheForm(std::size_t index, int row, bool pending) const;
    PrintOp& PlaceOn(std::size_t index, int row);
    void StartPage();
    void Error(const std::string& message);
    PrintPolicy& Policy();

    std::string name_;
    std::size_t current_ = 0;        // the page the layout addresses (later ones hold its overflow)
    std::size_t fieldsPerPage_ = 0;  // room a new page is given: what the last page took
    int lines_ = 66;
    int columns_ = 80;
    TTamanhoQteLPP lpp_ = TTamanhoQteLPP::Seis;
    TTamanhoQteLPP formLpp_ = TTamanhoQteLPP::Seis;  // spacing the form's lines are counted in
    int codePage_ = 850;
    bool codePageChosen_ = false;
    int fromPage_ = 0, toPage_ = 0;  // the set-up's page range (0: every page)
    TFonteTamanhoPadrao pitch_ = TFonteTamanhoPadrao::S10cpp;
    bool useSpooler_ = true;
    std::string port_ = "LPT1";
    TOpcoesPreview preview_;
    TAcentuacao accents_ = TAcentuacao::Transliterate;
    TModeloImpressora model_ = TModeloImpressora::Epson;
    bool shrink_ = true;
    int copies_ = 1;
    std::string title_;
    std::string setupCaption_;
    std::string printer_;
    long tag_ = 0;

    std::shared_ptr<PrintPolicy> policy_;
    std::shared_ptr<PrintSink> sink_;
    std::shared_ptr<PrintPolicy> jobPolicy_;  // held while a job runs
    bool open_ = false;
    bool pendingSpacing_ = false;
    bool spacingChanged_ = false;  // the page being composed holds a spacing change
    int fitsUpTo_ = 0;             // its rows known to end within the form, at the geometry in force
    PrintDocument doc_;
    TResultadoImpressao result_;
};

}  // namespace print
