// The bank-slip print window: its components in U_Nota_Faturada_Detalhe_Impressao.form, its
// statements in U_Nota_Faturada_Detalhe_Impressao.sql; the laser path is in
// U_Nota_Faturada_Detalhe_Impressao_Laser.cpp.
#include "invoicing/invoiced_notes/U_Nota_Faturada_Detalhe_Impressao.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/EntryPoints.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/Variant.h"
#include "shell/dialogs/C_PesquisaGlobal.h"

namespace sql = U_Nota_Faturada_Detalhe_Impressao_sql;

// Opens no query in its own body: it keeps the opener's context and sets up the components, the
// statement texts and the print job. The list is filled later, by Prepara.
TF_Nota_Faturada_Detalhe_Impressao::TF_Nota_Faturada_Detalhe_Impressao(ui::Component* AOwner, TContextoBoletoNotas c)
    : TFilter(AOwner), contexto(std::move(c)) {
    CriaComponentes(this);
    // Every print starts again from the design texts.
    sql_impressao_boleto = sql::Q_Impressao_Boleto;
    sql_boleto_laser = sql::Q_Impressao_Boleto_Laser;
    // The form is 24 lines at 6 lines per inch, so 4 inches high, and 82 columns at 12 characters
    // per inch, a little under 7 inches wide. Layouts print on this same job, so a change here
    // moves what every one of them prints.
    RDprint.SetTamanhoQteLinhas(24);
    RDprint.SetTamanhoQteColunas(82);
    RDprint.SetTamanhoQteLPP(print::TTamanhoQteLPP::Seis);
    RDprint.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S12cpp);
    RDprint.SetPortaComunicacao("LPT1");
    RDprint.SetUsaGerenciadorImpr(true);
    RDprint.SetAcentuacao(print::TAcentuacao::Transliterate);
    RDprint.SetReduzParaCaber(true);
    RDprint.SetNumeroDeCopias(1);
}

TF_Nota_Faturada_Detalhe_Impressao* TF_Nota_Faturada_Detalhe_Impressao::Exemplo(ui::Component* AOwner) {
    return new TF_Nota_Faturada_Detalhe_Impressao(AOwner, {});
}

// The company handed over by the opener wins. 0 there means none was given, and the session's
// current company is used instead; 0 comes back only when the session has none either.
std::int64_t TF_Nota_Faturada_Detalhe_Impressao::EmpresaDaJanela() const {
    if (contexto.Empresa != 0) return contexto.Empresa;
    Variant v = EmpresaAtual();
    return v.IsNull() ? 0 : v.AsInteger();
}

// The opener's steps: a marchant's or distributed load list lists the invoices' clients
// (the list's :marchant).
void TF_Nota_Faturada_Detalhe_Impressao::Prepara() {
    // The query is closed before its parameters change, so that the Open below reads the rows of
    // the new load list.
    Q_Nota->Close();
    Q_Nota->ParamByName("marchant")->SetAsInteger(contexto.marchant > 0 || contexto.distribuir == "C" ? 1 : 0);
    Q_Nota->ParamByName("romaneio")->SetAsInteger(contexto.romaneio);
    Q_Nota->Open();
    Q_Indice->Close();
    Q_Indice->ParamByName("sequencial_romaneio")->SetAsInteger(contexto.romaneio);
    Q_Indice->ParamByName("nota")->SetAsString("F");
    Q_Indice->ParamByName("sequencial_nota_saida")->SetAsInteger(0);
    Q_Indice->Open();
    if (!Q_Indice->IsEmpty()) {
        // The date can be edited only when the index query finds a row for this load list. It
        // starts at the server's day without the time, so a wrong workstation clock does not
        // matter. The enabled state carries meaning later: b_imprimeClick passes the date on only
        // while the control is enabled, and 0 otherwise.
        DataBase->SetEnabled(true);
        DataBase->SetDate(core::DateOf(DataHoraServidor()));
    } else {
        DataBase->SetEnabled(false);
    }
}

void TF_Nota_Faturada_Detalhe_Impressao::Q_NotaAfterOpen(db::DataSet*) {
    if (db::Field* f = Q_Nota->FindField("VALOR_TOTAL")) f->SetDisplayFormat("###,###,##0.00");
}

void TF_Nota_Faturada_Detalhe_Impressao::FormShow(ui::Component*) {
    // An opener that has already called Prepara keeps its open list; otherwise the list is
    // prepared here, because the selection and the bank below are read from its rows.
    if (!Q_Nota->Active()) Prepara();
    auto metodo = NovaQuery(sql::Q_MetodoFaturamento);
    metodo->Open();
    // A missing row or a null setting becomes an empty string, here and in the two settings below.
    Metodo_Faturamento = metodo->IsEmpty() ? "" : metodo->FieldByName("CALCULO_FATURAMENTO")->AsString();
    Variant mora = LeConfiguracao("calculo_mora"), multa = LeConfiguracao("calculo_multa");
    Calculo_Mora = mora.IsNull() ? "" : mora.AsString();
    Calculo_Multa = multa.IsNull() ? "" : multa.AsString();

    const std::int64_t empresa = EmpresaDaJanela();
    auto laser = NovaQuery(sql::Q_ImprimeLaser);
    laser->ParamByName("empresa")->SetAsInteger(empresa);
    laser->Open();
    imprimeLaser = laser->IsEmpty() ? 0 : static_cast<int>(laser->FieldByName("IMPRIME_BOLETO_LASER")->AsInteger());
    // With the value 1 the laser button takes the place of the ordinary print button; a company
    // without a row counts as 0 and keeps the ordinary one.
    B_ImpressaoLaser->SetVisible(imprimeLaser == 1);
    b_imprime->SetEnabled(imprimeLaser != 1);
    RamoAtividade = RamoAtividadeEmpresa(empresa);

    // Without notes chosen by the opener every row starts selected. The bank offered is then that
    // of the first row, or 0 on an empty list.
    SelecionaLinhas(contexto.notas.empty());
    Q_Nota->First();
    CurrencyEdit1->SetAsInteger(Q_Nota->IsEmpty() ? 0 : Q_Nota->FieldByName("CODIGO_BANCO")->AsInteger());
    // Called by hand because setting the value in code does not leave the field, and the bank name
    // in Label5 is filled on exit.
    CurrencyEdit1Exit(CurrencyEdit1);

    if (imprimeLaser != 0) {
        for (TNumEdit* e : {boleto_1, boleto_2}) {
            e->SetEnabled(false);
            e->SetColor(ui::clMenu);
            e->SetValue(0);
        }
    } else {
        Q_SequenciaBoleto->Close();
        Q_SequenciaBoleto->Open();
        if (!Q_SequenciaBoleto->IsEmpty()) {
            double proximo = 0;
            core::TryStrToFloat(Q_SequenciaBoleto->FieldByName("NUMERO_TITULO_BANCO")->AsString(), proximo);
            for (TNumEdit* e : {boleto_1, boleto_2}) {
                e->SetEnabled(true);
                e->SetColor(ui::clWindow);
                // Both boxes get the number after the last one stored: 1041 gives 1042 in each.
                // The first box is the starting number and the second its confirmation, so they
                // agree until the user changes one.
                e->SetValue(proximo + 1);
            }
        }
    }
    if (CurrencyEdit1->CanFocus()) CurrencyEdit1->SetFocus();
}

// Every row, or the notes the list chose.
void TF_Nota_Faturada_Detalhe_Impressao::SelecionaLinhas(bool todas) {
    // Selecting moves the dataset cursor through the rows, so the bound controls are detached
    // meanwhile and the cursor ends on the first row. The old selection is dropped first. With
    // `todas` false, context notes 7 and 9 over rows 7, 8 and 9 select the first and the last; an
    // empty context list would select nothing.
    Q_Nota->DisableControls();
    DBGrid1->ClearSelection();
    for (db::Bookmark b : DBGrid1->DisplayRows()) {
        Q_Nota->GotoBookmark(b);
        const std::int64_t nota = Q_Nota->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger();
        bool escolhida = todas;
        for (std::int64_t n : contexto.notas) escolhida = escolhida || n == nota;
        if (escolhida) DBGrid1->SelectRow(b, true);
    }
    Q_Nota->First();
    Q_Nota->EnableControls();
}

void TF_Nota_Faturada_Detalhe_Impressao::CheckBox1Click(ui::Component*) { SelecionaLinhas(true); }

void TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1Exit(ui::Component*) {
    if (CurrencyEdit1->AsInteger() != 0) {
        Variant nome = BuscaValor("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", Variant(CurrencyEdit1->AsInteger()));
        Label5->SetCaption(nome.IsNull() ? "" : nome.AsString());
    } else {
        Label5->SetCaption("<Todos>");
    }
}

void TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == 114) b_bancoClick(b_banco);
}

void TF_Nota_Faturada_Detalhe_Impressao::b_bancoClick(ui::Component*) {
    if (CurrencyEdit1->CanFocus()) CurrencyEdit1->SetFocus();
    Variant v = PesquisaGlobal().Pesquisa(sql::Q_PesquisaBanco, 1);
    // A search that returns nothing leaves the bank already typed as it was.
    if (v.IsNull()) return;
    CurrencyEdit1->SetAsInteger(v.AsInteger());
    CurrencyEdit1Exit(CurrencyEdit1);
}

// Takes a snapshot of the window for the rules in boletos_nota, which then work on plain values.
// Rows go in as displayed, the unselected ones too, each with its invoice key, its bank and
// whether it is selected.
boletos_nota::TPedidoImpressao TF_Nota_Faturada_Detalhe_Impressao::Pedido() {
    boletos_nota::TPedidoImpressao p;
    p.primeiro = boleto_1->AsInteger();
    p.confirmacao = boleto_2->AsInteger();
    p.frigSoap = FrigSoap();
    p.bancoDigitado = CurrencyEdit1->AsInteger();
    Q_Nota->DisableControls();
    for (db::Bookmark b : DBGrid1->DisplayRows()) {
        Q_Nota->GotoBookmark(b);
        p.linhas.push_back({Q_Nota->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger(),
                            Q_Nota->FieldByName("CODIGO_BANCO")->AsInteger(), DBGrid1->RowSelected(b)});
    }
    Q_Nota->First();
    Q_Nota->EnableControls();
    return p;
}

// Key 0 (FRIG, SOAP) or the comma list: what the title queries read the chosen invoices from.
void TF_Nota_Faturada_Detalhe_Impressao::GravaSelecao(const std::vector<std::int64_t>& notas) {
    // Both stores are emptied first, so no invoice of an earlier print stays in either. Only one
    // is then filled: with FrigSoap() the keys go into key list 0, otherwise notes 12, 15 and 20
    // become "12,15,20".
    clausula_in.clear();
    LimpaClausulaIn(0);
    for (std::int64_t n : notas) {
        if (FrigSoap()) {
            InsereClausulaIn(0, Variant(static_cast<double>(n)));
        } else {
            if (!clausula_in.empty()) clausula_in += ",";
            clausula_in += std::to_string(n);
        }
    }
}

void TF_Nota_Faturada_Detalhe_Impressao::RecarregaLista() {
    // Reopens with the parameters Prepara set. The selection is rebuilt from the context, so rows
    // the user picked by hand are not remembered.
    Q_Nota->Close();
    Q_Nota->Open();
    SelecionaLinhas(contexto.notas.empty());
}

void TF_Nota_Faturada_Detalhe_Impressao::b_imprimeClick(ui::Component*) {
    // Cleared before the checks, so a refused print leaves no earlier selection behind.
    clausula_in.clear();
    LimpaClausulaIn(0);
    const boletos_nota::TPedidoImpressao p = Pedido();
    if (auto recusa = boletos_nota::RecusaImpressao(p)) {
        switch (recusa->motivo) {
            case boletos_nota::Recusa::NaoConfere:
                ui::MessageDlg(recusa->texto, ui::mtWarning, {ui::mbOK});
                // Numbers that do not match are both wiped, and the user has to type the pair
                // again.
                boleto_1->SetValue(0);
                boleto_2->SetValue(0);
                if (boleto_1->CanFocus()) boleto_1->SetFocus();
                break;
            case boletos_nota::Recusa::SemNota:
            case boletos_nota::Recusa::DoisBancos: ui::MessageDlg(recusa->texto, ui::mtWarning, {ui::mbOK}); break;
            default: ui::MessageDlg(recusa->texto, ui::mtError, {ui::mbOK});
        }
        // Ends the click silently, since the message has already been shown; nothing below runs
        // and the list is not reloaded.
        core::Abort();
    }
    // Must come before PreparaTitulos, which receives the `clausula_in` filled here.
    GravaSelecao(boletos_nota::NotasSelecionadas(p));
    banco = boletos_nota::BancoDoLayout(p);
    boletos_nota::PreparaTitulos(*Q_Impressao_Boleto, sql_impressao_boleto, FrigSoap(), clausula_in, p.primeiro,
                                 p.bancoDigitado, DataBase->Enabled() ? DataBase->Date() : 0);
    entrypoints::Assinatura<entrypoints::Familia::boleto>::Tipo* layout = nullptr;
    try {
        layout = entrypoints::BoletoDoBanco(banco);
    } catch (const core::EAbort&) {
        // An abort is passed on as it is. Any other failure to find the bank's layout counts as
        // having none and ends in the warning below.
        throw;
    } catch (const core::Exception&) {
        layout = nullptr;
    }
    if (!layout) {
        ui::MessageDlgCaption("Erro na impressão", "Não foi possível executar a impressão de boletos do banco",
                              ui::mtWarning, {ui::mbOK}, ui::mbOK);
    } else {
        db::Query* titulos = Q_Impressao_Boleto;
        print::TRDprint* job = &RDprint;
        // Called outside the try, so an error raised while printing reaches the caller instead of
        // being reported as a missing layout; the reload below is then skipped.
        layout(titulos, job);
    }
    RecarregaLista();
}

void TF_Nota_Faturada_Detalhe_Impressao::b_SairClick(ui::Component*) { Close(); }
