/*
 * Builds the freight composition for a set of selected notes, has the freight bills generated and
 * then shows their list. FormShow reads the company's parameters and settles automatic or manual
 * mode, which decides the visible group, where the weights and value come from and which fields
 * Composicao reads. Codes typed or picked in a search go through the matching exit method, which
 * fills in the labels and, for a price, the freight value. SpeedButton1Click then passes the note
 * numbers and the composition to GeraFretes. FormShow has to come first, since Composicao depends
 * on the mode it stores.
 */
#include "freight/ctrc/U_GerarFrete.h"

#include <utility>

#include "freight/ctrc/U_Fretes_CTRC.h"
#include "freight/ctrc/U_GerarFrete.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

TF_GerarFrete* F_GerarFrete = nullptr;

namespace {

namespace sql = U_GerarFrete_sql;

constexpr ui::Word kF3 = 114;
// Windows virtual-key code of F8; it inserts the standard remark from the memo.
constexpr ui::Word kF8 = 119;

// Frees the window when the scope ends, so it is released even if ShowModal throws.
struct Liberta {
    ui::Component* janela;
    ~Liberta() { ui::Free(janela); }
};

// Matches the exact digit, so callers trim the column first: "2 " would not match, "2" gives
// FARINHA. Any other type gives an empty label.
const char* TipoPreco(const std::string& tipo) {
    if (tipo == "1") return "CARNE";
    if (tipo == "2") return "FARINHA";
    if (tipo == "3") return "SEBO";
    return "";
}

std::string Codigo(const Variant& v) {
    if (v.IsNull()) return "";
    return core::IntToStr(v.AsInteger());
}

}  // namespace

TF_GerarFrete::TF_GerarFrete(ui::Component* AOwner, TContextoCTRC contexto)
    : TF_Single_Form(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
}

// Builds the form with a default context, handing CreateForm the global form pointer.
TF_GerarFrete* TF_GerarFrete::Exemplo(ui::Component* AOwner) {
    return ui::CreateForm<TF_GerarFrete>(AOwner, F_GerarFrete, TContextoCTRC{});
}

// The current company wins when it is not 0. Otherwise the company of the last note is used: with
// notes of companies 3 and 5 the result is 5. Without notes it is 0.
std::int64_t TF_GerarFrete::EmpresaDaLista() const {
    if (contexto_.empresaAtual) return contexto_.empresaAtual;
    return contexto_.notas.empty() ? 0 : contexto_.notas.back().empresa;
}

void TF_GerarFrete::FormShow(ui::Component*) {
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaDaLista());
    Q_Parametros->Open();
    // Fixed here for the life of the showing. A missing parameter row means manual mode, and any
    // value other than 0 means automatic.
    automatico_ = !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName("CALCULA_FRETE_AUTOMATICO")->AsFloat() != 0;
    cxRadioGroup1->SetItemIndex(0);

    double peso = 0, itens = 0;
    // Emptied before the loop adds to it, so orders left from an earlier use do not mix with those
    // of these notes.
    if (automatico_) LimpaClausulaIn(0);
    for (const TNotaFrete& n : contexto_.notas) {
        Q_Peso->Close();
        Q_Peso->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(n.sequencial);
        Q_Peso->Open();
        itens += Q_Peso->FieldByName("QTDE_ITENS")->AsFloat();
        // Only manual mode adds up the note weights. Automatic mode collects the orders instead
        // and takes its weight from the query below, while the item count is summed in both.
        if (automatico_) InsereClausulaIn(0, Variant(n.pedido));
        else peso += Q_Peso->FieldByName("PESO_NOTA")->AsFloat();
    }
    NumEdit7->SetValue(itens);
    if (automatico_) {
        Q_FretePedidoAutomatico->Close();
        // Opened only after the loop has filled the order list. It supplies gross weight, freight
        // value and carrier for the whole load.
        Q_FretePedidoAutomatico->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
        Q_FretePedidoAutomatico->Open();
        if (!Q_FretePedidoAutomatico->IsEmpty()) {
            NumEdit4->SetValue(Q_FretePedidoAutomatico->FieldByName("PESO_BRUTO_TOTAL")->AsFloat());
            NumEdit5->SetValue(Q_FretePedidoAutomatico->FieldByName("PESO_BRUTO_TOTAL")->AsFloat());
            NumEdit6->SetValue(Q_FretePedidoAutomatico->FieldByName("VALOR_FRETE_TOTAL")->AsFloat());
            Edit1->SetText(core::IntToStr(Q_FretePedidoAutomatico->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger()));
            // Called by hand because setting the text does not look up the carrier's name.
            Edit1Exit(Edit1);
        }
        gbAutomatico->SetVisible(true);
        gbManual->SetVisible(false);
        gbObservacoes->SetTop(gbAutomatico->Top() + gbAutomatico->Height());
        // The form is shortened by the height of the group that is hidden. The remarks group was
        // moved up under the visible one just before, so no gap remains.
        SetHeight(536 - gbManual->Height());
    } else if (!contexto_.notas.empty()) {
        NumEdit4->SetValue(peso);
        NumEdit5->SetValue(peso);
        gbManual->SetVisible(true);
        gbAutomatico->SetVisible(false);
        gbObservacoes->SetTop(gbManual->Top() + gbManual->Height());
        SetHeight(536 - gbAutomatico->Height());
    }
    // Only "E" selects the first option; any other text, including an empty one, selects the
    // second. Composicao turns this choice into quemPaga.
    RadioGroup1->SetItemIndex(contexto_.frete == "E" ? 0 : 1);

    auto r = NovaQuery(sql::RemetenteEmpresa);
    r->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaDaLista());
    r->Open();
    // When the company has its own entity, it becomes the sender and is locked. Otherwise the
    // sender stays open for typing or searching.
    if (!r->FieldByName("ID_ENTIDADE")->IsNull()) {
        NumEdit1->SetAsInteger(r->FieldByName("ID_ENTIDADE")->AsInteger());
        NumEdit1Exit(NumEdit1);
        NumEdit1->SetEnabled(false);
        NumEdit1->SetColor(ui::clBtnFace);
        // CampoKeyDown tests this button, so disabling it also closes the F3 route to the sender
        // search.
        b_remetente->SetEnabled(false);
    }
}

// Reads the fields at the moment of the call, choosing by mode between the automatic and manual
// groups, so a value left in the hidden group is not used for price or nature.
frete_ctrc::TComposicaoFrete TF_GerarFrete::Composicao() const {
    frete_ctrc::TComposicaoFrete c;
    c.romaneio = contexto_.romaneio;
    c.remetente = NumEdit1->AsInteger();
    // Automatic mode has no price code and sends 0; its value comes from NumEdit6 instead.
    c.precoFrete = automatico_ ? 0 : NumEdit2->AsInteger();
    c.natureza = automatico_ ? NumEdit9->AsInteger() : NumEdit3->AsInteger();
    // Anything but the first option, even no selection, is sent as 1.
    c.quemPaga = RadioGroup1->ItemIndex() == 0 ? 0 : 1;
    c.observacao = Memo1->Text();
    c.transportadora = Edit1->Text();
    c.considerarPeso = NumEdit5->Value();
    c.valorFrete = NumEdit6->Value();
    c.pesoNota = NumEdit4->Value();
    // The radio index starts at 0 and the type at 1, so the second option gives 2. Manual mode
    // sends 1 regardless.
    c.tipoFrete = automatico_ ? cxRadioGroup1->ItemIndex() + 1 : 1;
    return c;
}

void TF_GerarFrete::SpeedButton1Click(ui::Component*) {
    std::vector<std::int64_t> notas;
    for (const TNotaFrete& n : contexto_.notas) notas.push_back(n.sequencial);
    // Generation comes before the list is created, so the new bills already exist when it is
    // shown. If this throws, no list opens and this form stays open with its values.
    frete_ctrc::GeraFretes(notas, Composicao());
    auto* lista = ui::CreateForm<TF_Fretes_CTRC>(ui::Application, F_Fretes_CTRC, TContextoFretes{});
    {
        Liberta l{lista};
        // Blocks until the user closes the list; only then is the list freed and this form closed.
        lista->ShowModal();
    }
    Close();
}

// ---- field exits ----

void TF_GerarFrete::NumEdit1Exit(ui::Component*) {
    if (NumEdit1->Value() == 0) {
        lblNomeRemetente->SetCaption("");
        lblUF->SetCaption("");
        return;
    }
    auto q = NovaQuery(sql::Entidade);
    q->ParamByName("ID_ENTIDADE")->SetAsInteger(NumEdit1->AsInteger());
    q->Open();
    // An unknown sender blanks the labels but leaves the typed number in the field.
    lblNomeRemetente->SetCaption(q->IsEmpty() ? "" : q->FieldByName("NOME")->AsString());
    lblUF->SetCaption(q->IsEmpty() ? "" : q->FieldByName("UF")->AsString());
    Cidade_Remetente = q->IsEmpty() ? "" : q->FieldByName("CIDADE")->AsString();
}

void TF_GerarFrete::NumEdit2Exit(ui::Component*) {
    if (NumEdit2->Value() == 0) {
        lblCidadePreco->SetCaption("");
        lblTipoFrete->SetCaption("");
        // Without a price the freight value goes back to 0, so a value from an earlier price is
        // not sent.
        NumEdit6->SetValue(0);
        return;
    }
    auto q = NovaQuery(sql::PrecoFrete);
    q->ParamByName("ID_PRECO_FRETE")->SetAsInteger(NumEdit2->AsInteger());
    // The price is looked up with the company as well as its code, using the same company that
    // b_precoClick passes to the search.
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaDaLista());
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg("Código preço frete inválido!", ui::mtError, {ui::mbOK});
        if (NumEdit2->CanFocus()) NumEdit2->SetFocus();
        return;
    }
    lblCidadePreco->SetCaption(q->FieldByName("COMPLEMENTO_CIDADE")->AsString());
    lblTipoFrete->SetCaption(TipoPreco(core::Trim(q->FieldByName("TIPO_FRETE")->AsString())));
    // Overwrites whatever value was in NumEdit6, and Composicao sends that field as the freight
    // value. A value typed by hand therefore has to be entered after the price.
    NumEdit6->SetValue(q->FieldByName("VALOR_FRETE")->AsFloat());
}

namespace {

// Shared by the nature fields of both groups. Code 0 and an unknown code both give an empty
// description, and 0 does so without a query.
std::string DescricaoNatureza(std::int64_t codigo) {
    if (codigo == 0) return "";
    auto q = NovaQuery(U_GerarFrete_sql::NaturezaCarga);
    q->ParamByName("ID_NATUREZA_CARGA")->SetAsInteger(codigo);
    q->Open();
    return q->IsEmpty() ? "" : q->FieldByName("DESCRICAO")->AsString();
}

}  // namespace

void TF_GerarFrete::NumEdit3Exit(ui::Component*) { lblDescricaoNatureza->SetCaption(DescricaoNatureza(NumEdit3->AsInteger())); }

void TF_GerarFrete::NumEdit9Exit(ui::Component*) {
    lblDescricaoNatureza2->SetCaption(DescricaoNatureza(NumEdit9->AsInteger()));
}

void TF_GerarFrete::Edit1Exit(ui::Component*) {
    const std::string codigo = core::Trim(Edit1->Text());
    // The carrier is held as text, so both an empty field and "0" stand for no carrier.
    if (codigo.empty() || codigo == "0") {
        lblNomeTransportadora->SetCaption("");
        return;
    }
    // Text that is not a number becomes -1, which ends the method before any query is made.
    const std::int64_t numero = core::StrToInt64Def(codigo, -1);
    if (numero < 0) return;
    auto q = NovaQuery(sql::Transportadora);
    q->ParamByName("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(numero);
    q->Open();
    if (!q->IsEmpty()) lblNomeTransportadora->SetCaption(q->FieldByName("RAZAO_SOCIAL")->AsString());
}

// ---- searches ----

void TF_GerarFrete::b_remetenteClick(ui::Component*) {
    Variant v = PesquisaGlobal2().Open(frete_ctrc::Texto(sql::PesquisaRemetente), 1, 2, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    NumEdit1->SetAsInteger(v.AsInteger());
    // A value set from code does not run the exit handling, so the labels are refreshed here. The
    // other search buttons do the same with their own exit method.
    NumEdit1Exit(NumEdit1);
}

void TF_GerarFrete::b_precoClick(ui::Component*) {
    Variant v = PesquisaGlobal2().Open(frete_ctrc::Texto(sql::PesquisaPreco),
                                       {{"CODIGO_EMPRESA", Variant(EmpresaDaLista())}}, 1, 2, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    NumEdit2->SetAsInteger(v.AsInteger());
    NumEdit2Exit(NumEdit2);
}

void TF_GerarFrete::b_naturezaClick(ui::Component*) {
    Variant v = PesquisaGlobal2().Open(frete_ctrc::Texto(sql::PesquisaNatureza), 1, 2, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    NumEdit3->SetAsInteger(v.AsInteger());
    NumEdit3Exit(NumEdit3);
}

// Uses the same search as b_naturezaClick but fills NumEdit9, the field Composicao reads in
// automatic mode.
void TF_GerarFrete::b_natureza2Click(ui::Component*) {
    Variant v = PesquisaGlobal2().Open(frete_ctrc::Texto(sql::PesquisaNatureza), 1, 2, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    NumEdit9->SetAsInteger(v.AsInteger());
    NumEdit9Exit(NumEdit9);
}

void TF_GerarFrete::b_transportadoraClick(ui::Component*) {
    if (Edit1->CanFocus()) Edit1->SetFocus();
    Variant v = PesquisaGlobal2().Open(frete_ctrc::Texto(sql::PesquisaTransportadora), 2, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    Edit1->SetText(Codigo(v));
    Edit1Exit(Edit1);
}

void TF_GerarFrete::CampoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    // Keys other than F3 pass through untouched, so normal typing is unaffected.
    if (Key != kF3) return;
    // The sender is the one field tested for a lock, because FormShow may have fixed it to the
    // company's own entity.
    if (Sender == NumEdit1 && b_remetente->Enabled()) b_remetenteClick(Sender);
    else if (Sender == NumEdit2) b_precoClick(Sender);
    else if (Sender == NumEdit3) b_naturezaClick(Sender);
    else if (Sender == NumEdit9) b_natureza2Click(Sender);
    else if (Sender == Edit1) b_transportadoraClick(Sender);
}

// ---- remarks ----

void TF_GerarFrete::Memo1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == kF8) b_obs_padraoClick(Sender);
}

void TF_GerarFrete::b_obs_padraoClick(ui::Component*) {
    // Read again so that the remark is the one stored now. The mode chosen in FormShow is not
    // recalculated from this reading.
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaDaLista());
    Q_Parametros->Open();
    const std::string padrao = Q_Parametros->IsEmpty() ? "" : Q_Parametros->FieldByName("OBSERVACAO_CTRC")->AsString();
    // A remark made only of spaces counts as not registered, and the memo keeps its text.
    if (core::Trim(padrao).empty()) {
        ui::MessageDlg("Observação não cadastrada", ui::mtError, {ui::mbOK});
        return;
    }
    // Replaces the whole memo, unlike the subcontract remark, which is added to the end.
    Memo1->SetText(padrao);
}

void TF_GerarFrete::b_obs_transporteClick(ui::Component*) {
    const std::string codigo = core::Trim(Edit1->Text());
    if (codigo.empty() || codigo == "0") {
        ui::MessageDlg("Informe a Transportadora!", ui::mtWarning, {ui::mbOK});
        if (Edit1->CanFocus()) Edit1->SetFocus();
        return;
    }
    auto t = NovaQuery(sql::Transportadora);
    t->ParamByName("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(core::StrToInt64Def(codigo, 0));
    t->Open();
    // A carrier that is not found is refused in the same way as one whose record does not accept
    // the remark. The flag is read from the carrier record on each click.
    if (t->IsEmpty() || t->FieldByName("ACEITA_OBS_SUBCONTRATO")->AsInteger() == 0) {
        ui::MessageDlg("Observação não permitida para esta Transportadora! ", ui::mtInformation, {ui::mbOK});
        if (Edit1->CanFocus()) Edit1->SetFocus();
        return;
    }
    // The vehicle's make, plate and state come from the load in the context, not from the carrier,
    // so the sentence joins data of two separate queries.
    auto r = NovaQuery(sql::VeiculoRomaneio);
    r->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    r->Open();
    std::string texto = "TRANSPORTE SUBCONTRATADO COM " + t->FieldByName("RAZAO_SOCIAL")->AsString() +
                        ", PROPRIETARIA DO VEICULO MARCA " + r->FieldByName("MARCA_VEICULO")->AsString() + ", PLACA " +
                        r->FieldByName("PLACA_VEICULO")->AsString() + ", UF " + r->FieldByName("UF_PLACA")->AsString();
    Memo1->SetText(Memo1->Text() + texto);
}
