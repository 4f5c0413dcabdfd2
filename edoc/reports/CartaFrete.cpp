/*
 * Sorts the selected CT-e into freight letters printed before and letters never printed, records
 * their issues and lays each letter out as three copies on a page. The steps share their choice
 * through key lists 5 and 6: the selection command empties and fills them, and the print steps
 * open one query per list by its number. New letters are recorded and printed first; the earlier
 * ones then pass through the reprint control. A report object borrows the open query, so the query
 * has to outlive it.
 */
#include "edoc/reports/CartaFrete.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "edoc/reports/CartaFrete.sql.h"
#include "edoc/reports/U_ReimpressaoCartaFrete.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/print/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/U_Preview.h"

namespace pr = print::report;

// Makes the text of the reprint question: " 00120" and "000" give "120, 0".
std::string ListaCartasFrete(const std::vector<std::string>& numeros) {
    std::string lista;
    for (const std::string& n : numeros) {
        std::string sem = core::Trim(n);
        // A number of zeros alone, or an empty one, has no first non-zero character and becomes
        // "0", so each entry adds text and the comma test below holds.
        const std::size_t primeiro = sem.find_first_not_of('0');
        sem = primeiro == std::string::npos ? "0" : sem.substr(primeiro);
        lista += (lista.empty() ? "" : ", ") + sem;
    }
    return lista;
}

// ---------------------------------------------------------------- the report

namespace {

// The height of one copy: three fit on an A4 page inside its margins.
constexpr double kCopia = 92;

// The elements of one copy that change after layout. The pointers own nothing: the elements belong
// to the report's band and last as long as it does.
struct Copia {
    pr::Label* semValor = nullptr;
    pr::Memo* aviso = nullptr;
    pr::Image* logo = nullptr;
    std::vector<pr::Element*> cabecalho;  // issuer's name, CNPJ, registration, address, CEP
};

}  // namespace

struct TRelatorioCartaFrete::Dados {
    pr::Report report;
    std::vector<Copia> copias;
    pr::Label* lblContrato = nullptr;         // the title: "CARTA FRETE" / "CONTRATO DE TRANSPORTES"
    pr::Label* lblRodoviario = nullptr;       // "RODOVIÁRIO DE BENS" under a CIOT title
    std::vector<pr::Element*> rotulosCiot;    // "ADIANTAMENTO DE FRETE", "MOTORISTA"
    bool logosCarregados = false;
};

// Builds the whole layout once; the rows are read later, as the report runs. `dados` is borrowed
// and must stay open until the report is done with.
TRelatorioCartaFrete::TRelatorioCartaFrete(db::DataSet& dados, bool semValor) : d_(std::make_unique<Dados>()) {
    Dados& d = *d_;
    pr::Report& r = d.report;
    r.SetTitle("Carta Frete");
    r.SetDataSet(&dados);
    r.Page().marginTop = 8;
    r.Page().marginBottom = 8;
    pr::Band& banda = r.Detail();
    // Three copies take 276 mm; with the two margins of 8 that makes 292 of A4's 297, which leaves
    // 5 to spare for all three.
    banda.SetHeight(3 * kCopia);

    auto rotulo = [&banda](const std::string& texto, double x, double y, double w, bool negrito = false,
                           double tamanho = 7) -> pr::Label& {
        auto& l = banda.Add<pr::Label>();
        l.SetCaption(texto);
        l.SetBounds(x, y, w, 4);
        l.Font().bold = negrito;
        l.Font().size = tamanho;
        return l;
    };
    auto campo = [&banda, &dados](const std::string& nome, double x, double y, double w,
                                  const std::string& formato = "", pr::Align alinha = pr::Align::Left,
                                  bool negrito = false) -> pr::DBText& {
        auto& t = banda.Add<pr::DBText>();
        t.SetDataSet(&dados);
        t.SetDataField(nome);
        t.SetBounds(x, y, w, 4);
        t.SetAlignment(alinha);
        t.SetClipped(true);
        t.Font().size = 7.5;
        t.Font().bold = negrito;
        if (!formato.empty()) t.SetDisplayFormat(formato);
        return t;
    };
    auto caixa = [&banda](double x, double y, double w, double h) {
        auto& s = banda.Add<pr::Shape>();
        s.SetShapeKind(pr::Shape::Kind::Rectangle);
        s.SetBounds(x, y, w, h);
        s.SetPenWidth(0.4);
    };
    const std::string dinheiro = "#,##0.00";

    for (int i = 0; i < 3; ++i) {
        // The copies start at 0, 92 and 184; everything below is placed relative to y.
        const double y = i * kCopia;
        Copia c;
        caixa(0, y, 190, kCopia - 3);
        // Heading: logo, issuer, title, number and its bar code.
        c.logo = &banda.Add<pr::Image>();
        c.logo->SetBounds(2, y + 2, 24, 14);
        // What goes into `cabecalho` is shown or hidden as one by the hook below; a heading
        // element left out of it would stay on the page when the heading is off.
        c.cabecalho.push_back(&campo("EMITENTE_RAZAO_SOCIAL", 28, y + 2, 95, "", pr::Align::Left, true));
        c.cabecalho.push_back(&rotulo("CNPJ", 28, y + 6.5, 12));
        c.cabecalho.push_back(&campo("EMITENTE_CNPJ", 40, y + 6.5, 35));
        c.cabecalho.push_back(&rotulo("Inscr. Estadual", 76, y + 6.5, 20));
        c.cabecalho.push_back(&campo("EMITENTE_INSCRICAO_ESTADUAL", 97, y + 6.5, 26));
        c.cabecalho.push_back(&rotulo("Endereço", 28, y + 10.5, 12));
        c.cabecalho.push_back(&campo("EMITENTE_LOGRADOURO_COMPLETO", 40, y + 10.5, 83));
        c.cabecalho.push_back(&rotulo("CEP", 28, y + 14.5, 12));
        c.cabecalho.push_back(&campo("EMITENTE_CEP_COMPLETO", 40, y + 14.5, 83));
        c.cabecalho.push_back(c.logo);
        if (i == 0) {
            d.lblContrato = &rotulo("CARTA FRETE", 125, y + 2, 63, true, 11);
            d.lblContrato->SetAlignment(pr::Align::Center);
            d.lblRodoviario = &rotulo("", 125, y + 7, 63, true, 8);
            d.lblRodoviario->SetAlignment(pr::Align::Center);
        }
        rotulo("Nº", 125, y + 12, 8, true, 8);
        campo("NUMERO_CARTA_FRETE", 133, y + 12, 55, "", pr::Align::Left, true);
        auto& barras = banda.Add<pr::BarcodeElement>();
        barras.SetSymbology(print::Symbology::Code128);
        barras.SetDataSet(&dados);
        barras.SetDataField("NUMERO_CARTA_FRETE");
        barras.SetBounds(133, y + 16.5, 55, 7);

        // Paying customer, driver, owner (the subcontractor), the CT-e key.
        rotulo("Cliente Pagador", 2, y + 19, 30, true);
        campo("TOMADOR_RAZAO_SOCIAL", 2, y + 23, 88);
        campo("TOMADOR_CNPJ", 2, y + 27, 40);
        campo("TOMADOR_CIDADE", 44, y + 27, 38);
        campo("TOMADOR_UF", 83, y + 27, 8);
        auto& rotMotorista = rotulo("MOTORISTA", 92, y + 19, 30, true);
        // Kept for the hook, which shows or hides this caption with the heading; after the loop
        // the list holds six captions, two per copy.
        d.rotulosCiot.push_back(&rotMotorista);
        campo("MOTORISTA_NOME", 92, y + 23, 40);
        campo("MOTORISTA_CPF", 92, y + 27, 26);
        campo("MOTORISTA_RG", 92, y + 31, 26);
        rotulo("Motorista", 92, y + 35, 15);
        campo("MOTORISTA_FONE", 108, y + 35, 24);
        // The driver's licence, its expiry and PIS, beside the driver.
        rotulo("CNH", 134, y + 27, 12);
        campo("MOTORISTA_CNH", 146, y + 27, 42);
        rotulo("Validade CNH", 134, y + 31, 18);
        campo("MOTORISTA_VALIDADE_CNH", 152, y + 31, 36, "dd/mm/yyyy");
        rotulo("PIS", 134, y + 35, 12);
        campo("NUMERO_PIS", 146, y + 35, 42);
        rotulo("Proprietário", 2, y + 31, 30, true);
        campo("SUBCONTRATADO_NOME", 2, y + 35, 88);
        campo("SUBCONTRATADO_CPF_CNPJ", 2, y + 39, 40);
        campo("SUBCONTRATADO_ENDERECO", 44, y + 39, 46);
        rotulo("Chave CT-e", 2, y + 43, 20, true);
        campo("CHAVE_ACESSO", 22, y + 43, 90);

        // The cargo.
        rotulo("M E R C A D O R I A    T R A N S P O R T A D A ", 2, y + 48, 120, true);
        campo("PRODUTO_PREDOMINANTE", 2, y + 52, 60);
        campo("QUANTIDADE", 64, y + 52, 30);
        campo("VALOR_TOTAL_CARGA", 96, y + 52, 28, dinheiro, pr::Align::Right);
        rotulo("NF", 2, y + 56, 6);
        campo("NOTA_FISCAL", 8, y + 56, 116);

        // The freight's compositions and the balance.
        rotulo("C O M P O S I Ç Ã O   D O   D O   F R E T E   -   M O T O R I S T A", 2, y + 61, 125, true);
        struct Linha {
            const char* rotulo;
            const char* campo;
        };
        const Linha motorista[] = {{"Frete", "TOTAL_SUBCONTRATACAO"}, {"Adiantamento", "SUBCONTRATADO_ADIANTAMENTO"},
                                   {"Pedágio", "VALOR_PEDAGIO"},      {"Seguro", "VALOR_SEGURO"},
                                   {"INSS", "VALOR_INSS"},            {"SEST/SENAT", "VALOR_SISTSENAT"},
                                   {"IRRF", "VALOR_IRRF"},            {"Outros Desc.", "OUTROS_DESCONTOS"}};
        for (int k = 0; k < 8; ++k) {
            // Columns are 31 apart and rows 4: k = 5, SEST/SENAT, lands at x = 33 and y + 69. The
            // last column's amount ends at 125, short of the notice that starts at 128.
            const double x = 2 + (k % 4) * 31, yy = y + 65 + (k / 4) * 4;
            rotulo(motorista[k].rotulo, x, yy, 14);
            campo(motorista[k].campo, x + 14, yy, 16, dinheiro, pr::Align::Right);
        }
        rotulo("C O M P O S I Ç Ã O   D O   D O   F R E T E   -   P E S O   C H E G A D A ", 2, y + 74, 125, true);
        rotulo("Combinado", 2, y + 78, 14);
        campo("VALOR_COMBINADO", 16, y + 78, 16, dinheiro, pr::Align::Right);
        rotulo("Peso entregue", 33, y + 78, 18);
        campo("QUANTIDADE_ENTREGUE", 51, y + 78, 16, "#,##0.000", pr::Align::Right);
        rotulo("Tolerância", 68, y + 78, 14);
        campo("PERCENTUAL_TOLERANCIA", 82, y + 78, 12, "#,##0.00", pr::Align::Right);
        campo("TIPO_TOLERANCIA", 95, y + 78, 5);
        rotulo("Saldo a Receber", 2, y + 83, 25, true, 8);
        campo("SALDO_RECEBER", 27, y + 83, 22, dinheiro, pr::Align::Right, true);
        auto& rotAdiantamento = rotulo("ADIANTAMENTO DE FRETE", 52, y + 83, 40, true);
        d.rotulosCiot.push_back(&rotAdiantamento);
        rotulo("Reimpresso por:", 96, y + 83, 22);
        campo("FUNCINARIO", 118, y + 83, 70);

        // The notice of this copy.
        c.aviso = &banda.Add<pr::Memo>();
        c.aviso->SetBounds(128, y + 48, 60, 28);
        // The notice keeps its 28 mm: the rest of the copy sits at fixed offsets and would not
        // move down for a longer text.
        c.aviso->SetStretch(false);
        c.aviso->Font().size = 7;
        c.aviso->Font().bold = true;
        c.aviso->SetAlignment(pr::Align::Center);

        // "Sem Valor" across the copy, hidden unless the letter is a draft.
        c.semValor = &rotulo("Sem Valor", 20, y + 30, 150, true, 60);
        c.semValor->SetGray(0.8);
        c.semValor->SetAlignment(pr::Align::Center);
        // The helper makes boxes 4 high; letters of 60 points are about 21 mm tall and need the
        // larger one.
        c.semValor->SetHeight(25);
        // Settled once for the report, so the letters of one run are all drafts or all valid.
        c.semValor->SetVisible(semValor);
        d.copias.push_back(c);
    }

    // Runs for each row and sets notices, title and visibility afresh, because the same elements
    // serve every letter. The captured names refer to the object's data and the caller's query,
    // not to locals of the constructor, so they remain valid after it ends.
    banda.BeforePrint = [&d, &dados](pr::Band&) {
        // The company's logo, read once, in the three heads.
        if (!d.logosCarregados && d.copias[0].logo->Visible()) {
            d.logosCarregados = true;
            try {
                if (auto logo = LogotipoEmpresa(); logo && !logo->Empty())
                    for (Copia& c : d.copias)
                        c.logo->SetPicture(std::string(logo->Bytes.begin(), logo->Bytes.end()));
            } catch (...) {
                // A letter without its logo still prints.
            }
        }
        // Trimmed, so that a registration of blanks counts as none.
        const std::string ciot = core::Trim(dados.FieldByName("REGISTRO_CIOT")->AsString());
        const std::string atencao = "A T E N Ç Ã O";
        if (!ciot.empty()) {
            const std::string texto =
                atencao + "\nNÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS\nREGISTRO NO CIOT: " + ciot;
            for (Copia& c : d.copias) c.aviso->SetLines(texto);
            d.lblContrato->SetCaption("CONTRATO DE TRANSPORTES");
            d.lblRodoviario->SetCaption("RODOVIÁRIO DE BENS");
        } else {
            d.copias[0].aviso->SetLines(atencao +
                                        "\nVALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS\nEM ATÉ 10 DIAS DA EMISSÃO");
            d.copias[1].aviso->SetLines(atencao +
                                        "\nNO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,\nPLACA E DADOS DO MOTORISTA");
            d.copias[2].aviso->SetLines(atencao + "\nNÃO VALE PARA RECEBIMENTO DE FRETE");
            // Puts the plain title back after a row that had a registration.
            d.lblContrato->SetCaption("CARTA FRETE");
            d.lblRodoviario->SetCaption("");
        }
        // A company that leaves its heading off shows it only on a transport contract.
        bool cabecalho = true, titulo = true;
        // With the setting at 1 the title always goes, and the heading stays only for a row with a
        // CIOT. With any other value both stay.
        if (dados.FieldByName("RETIRAR_CABECALHO_CARTA_FRETE")->AsInteger() == 1) {
            cabecalho = !ciot.empty();
            titulo = false;
        }
        for (Copia& c : d.copias)
            for (pr::Element* e : c.cabecalho) e->SetVisible(cabecalho);
        // Despite their name these captions follow the heading, not the CIOT alone: without the
        // setting they show on a plain freight letter too.
        for (pr::Element* e : d.rotulosCiot) e->SetVisible(cabecalho);
        d.lblContrato->SetVisible(titulo);
        d.lblRodoviario->SetVisible(titulo || cabecalho);
    };
}

// Defined here because Dados is incomplete in the header, and unique_ptr needs the full type to
// delete it.
TRelatorioCartaFrete::~TRelatorioCartaFrete() = default;

print::report::Report& TRelatorioCartaFrete::Relatorio() { return d_->report; }

// ---------------------------------------------------------------- issues and rights

void RegistraEmissaoCartaFrete(const std::vector<std::int64_t>& cartas) {
    if (cartas.empty()) return;
    auto q = NovaQuery(CartaFrete_sql::InsereEmissao);
    // An exception on any letter skips the Commit below, which covers the whole batch.
    db::Transaction transacao(*q->Database());
    const std::string usuario = UsuarioAtual();
    // Read once, so that the letters issued together carry the same time.
    const core::TDateTime agora = DataHoraServidor();
    for (std::int64_t carta : cartas) {
        q->ParamByName("ID_CTE_CARTA_FRETE_EMISSAO")->SetAsInteger(ProximaSequencia("KORVA_FIS.SQ_CTE_CARTA_FRETE_EMISSAO"));
        q->ParamByName("SEQUENCIAL_CARTA_FRETE")->SetAsInteger(carta);
        q->ParamByName("DATA_EMISSAO")->SetAsDateTime(agora);
        q->ParamByName("USUARIO_EMISSAO")->SetAsString(usuario);
        q->ExecSQL();
    }
    transacao.Commit();
}

bool DireitoReimpressaoCartaFrete() {
    auto q = NovaQuery(CartaFrete_sql::DireitoReimpressao);
    q->Open();
    return q->FieldByName("QUANTIDADE")->AsInteger() > 0;
}

// ---------------------------------------------------------------- printing

namespace {

// Opens the letters of one key list, 5 or 6. The caller owns the query, and each call runs its
// own, with its own current row.
std::unique_ptr<db::Query> AbreCartas(int chave) {
    auto q = NovaQuery(CartaFrete_sql::Q_CartaFrete);
    q->ParamByName("CHAVE")->SetAsInteger(chave);
    q->Open();
    return q;
}

// Each letter once, in the order of its rows (a letter has a row per driver and cargo line).
std::vector<std::int64_t> Cartas(db::DataSet& q, std::vector<std::string>* numeros = nullptr) {
    std::vector<std::int64_t> cartas;
    // Rows for letters 7, 7 and 9 give {7, 9}. `numeros` grows only together with `cartas`, so
    // when it starts empty the same index means the same letter in both.
    for (q.First(); !q.Eof(); q.Next()) {
        const std::int64_t c = q.FieldByName("SEQUENCIAL_CARTA_FRETE")->AsInteger();
        if (std::find(cartas.begin(), cartas.end(), c) != cartas.end()) continue;
        cartas.push_back(c);
        if (numeros) numeros->push_back(q.FieldByName("NUMERO_CARTA_FRETE")->AsString());
    }
    q.First();
    return cartas;
}

void Emite(db::DataSet& dados, bool semValor, const TOpcoesCartaFrete& opcoes) {
    dados.First();
    TRelatorioCartaFrete relatorio(dados, semValor);
    if (opcoes.imprimir) relatorio.Relatorio().Print(opcoes.sink);
    else MostraPreview(&relatorio.Relatorio());
}

TRespostaReimpressao PerguntaReimpressao(const std::string& texto) {
    std::unique_ptr<TF_ReimpressaoCartaFrete> d(new TF_ReimpressaoCartaFrete(ui::Application, texto));
    // The global points at the dialog only while it is in use. `limpa` is declared after `d` and
    // so is destroyed first: the pointer is cleared before the dialog is freed, also when
    // ShowModal throws.
    F_ReimpressaoCartaFrete = d.get();
    struct Limpa {
        ~Limpa() { F_ReimpressaoCartaFrete = nullptr; }
    } limpa;
    TRespostaReimpressao r;
    // Any way of closing the dialog other than Yes means no reprint. The box is read after the
    // dialog has closed, while the object still exists.
    r.reimprimir = d->ShowModal() == ui::mrYes;
    r.rascunho = d->chkRascunho->Checked();
    return r;
}

}  // namespace

void ImprimeCartasFrete(const TOpcoesCartaFrete& opcoes) {
    // Only asked whether it has rows; the reprint control opens the list again for itself.
    auto impressas = AbreCartas(5);
    auto novas = AbreCartas(6);
    if (!novas->IsEmpty()) {
        // Recorded before anything comes out, in preview as in print: if recording throws, no
        // letter is printed.
        RegistraEmissaoCartaFrete(Cartas(*novas));
        Emite(*novas, false, opcoes);
    }
    if (!impressas->IsEmpty()) ControleReimpressaoCartaFrete(opcoes);
}

void ControleReimpressaoCartaFrete(const TOpcoesCartaFrete& opcoes) {
    auto impressas = AbreCartas(5);
    if (impressas->IsEmpty()) return;
    // Without the right the user gets no question: the letters come out as "Sem Valor" and no
    // issue is recorded.
    if (!DireitoReimpressaoCartaFrete()) {
        Emite(*impressas, true, opcoes);
        return;
    }
    std::vector<std::string> numeros;
    const std::vector<std::int64_t> cartas = Cartas(*impressas, &numeros);
    const std::string texto =
        "Carta Frete  Nº [" + ListaCartasFrete(numeros) + "] já impressa.\r" + "Deseja reimprimir?";
    const TRespostaReimpressao resposta = opcoes.pergunta ? opcoes.pergunta(texto) : PerguntaReimpressao(texto);
    if (!resposta.reimprimir) return;
    // Only a valid reprint counts as an issue; a draft leaves no record.
    if (!resposta.rascunho) RegistraEmissaoCartaFrete(cartas);
    Emite(*impressas, resposta.rascunho, opcoes);
}

bool ImprimeCartaFreteSelecao(const TOpcoesCartaFrete& opcoes) {
    // Both lists are emptied first, or keys left from an earlier run would be printed with this
    // selection.
    LimpaClausulaIn(5);
    LimpaClausulaIn(6);
    auto selecao = NovaQuery(CartaFrete_sql::Q_CTeCartaFrete);
    selecao->Open();
    if (selecao->IsEmpty()) {
        const std::string texto = "Nenhum Documento Selecionado para ser Impresso!";
        if (opcoes.aviso) opcoes.aviso(texto);
        else ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
        return false;
    }
    for (; !selecao->Eof(); selecao->Next()) {
        const std::int64_t id = selecao->FieldByName("ID_CTE")->AsInteger();
        // Both conditions have to hold to leave a CT-e out: one not at "A" whose FORMA_EMISSAO is
        // other than 1 still goes on. A refusal does not stop the rest of the selection.
        if (core::Trim(selecao->FieldByName("SITUACAO")->AsString()) != "A" &&
            selecao->FieldByName("FORMA_EMISSAO")->AsInteger() == 1) {
            const std::string texto = "O CT-e " + selecao->FieldByName("NUMERO_DOCUMENTO")->AsString() +
                                      " Não esta com situação Autorizada! Por favor Verifique.";
            if (opcoes.aviso) opcoes.aviso(texto);
            else ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
            continue;
        }
        // IMPRESSA at 1 sends the key to list 5, for the reprint control; any other value sends it
        // to list 6, printed as new.
        InsereClausulaIn(selecao->FieldByName("IMPRESSA")->AsInteger() == 1 ? 5 : 6, Variant(id));
    }
    ImprimeCartasFrete(opcoes);
    // True tells that something was selected, even when every CT-e was left out above or the
    // reprint was declined.
    return true;
}
