// The workbench's truck weighing (TFaturamentoPesagem): the weighing of a load list against
// the weight loaded on every load list of that weighing, the tolerances, the difference
// written on the load lists, and the verification window for a divergence nobody has
// released.
#include "invoicing/weighing/U_FaturamentoPesagem.h"

#include "invoicing/weighing/U_FaturamentoPesagem.sql.h"
#include "platform/core/Currency.h"
#include "platform/ui/Application.h"
#include "shell/U_Global.h"

namespace {

// Weights are kept to the gram: compared exactly, not as binary fractions.
core::Currency Kg(double v) { return core::Currency(v); }

}  // namespace

// Must run before ConfereDiferencaPeso, since the three query pointers are null until then. The
// event handlers capture this controller while the queries belong to `dono`, so the controller has
// to stay alive as long as the queries can be opened.
void TFaturamentoPesagem::Cria(ui::Component* dono, TContextoPesagem contexto) {
    contexto_ = contexto;
    Q_Pesagem = NovaQuery(dono, "Q_Pesagem", U_FaturamentoPesagem_sql::Q_Pesagem);
    Q_PesoRomaneios = NovaQuery(dono, "Q_PesoRomaneios", U_FaturamentoPesagem_sql::Q_PesoRomaneios);
    // The load-list numbers of the weighing, joined by the calculation (the dialect has no
    // string aggregate).
    Q_PesoRomaneios->FieldDefs().AddCalculated("ROMANEIO", db::FieldType::String, 255);
    // Reads the weighing from the parameter of the query being calculated, so the list matches the
    // weighing that is open. Load lists 101 and 102 give "101, 102".
    Q_PesoRomaneios->OnCalcFields = [this](db::DataSet* d) {
        auto q = NovaQuery(U_FaturamentoPesagem_sql::RomaneiosDaPesagem);
        q->ParamByName("ID_PESAGEM")->SetValue(Q_PesoRomaneios->ParamByName("ID_PESAGEM")->Value());
        q->Open();
        std::string lista;
        for (; !q->Eof(); q->Next()) lista += (lista.empty() ? "" : ", ") + q->Fields(0)->AsString();
        d->FieldByName("ROMANEIO")->SetAsString(lista);
    };

    Q_PesoTipoFrota = NovaQuery(dono, "Q_PesoTipoFrota", U_FaturamentoPesagem_sql::Q_PesoTipoFrota);

    // ConfereDiferencaPeso reopens these queries for every load list, so the display formats hang
    // on AfterOpen instead of being set once.
    Q_Pesagem->AfterOpen = [this](db::DataSet* d) { Q_PesagemAfterOpen(d); };
    Q_PesoRomaneios->AfterOpen = [this](db::DataSet* d) { Q_PesoRomaneiosAfterOpen(d); };
    Q_PesoTipoFrota->AfterOpen = [this](db::DataSet* d) { Q_PesoTipoFrotaAfterOpen(d); };
}

void TFaturamentoPesagem::Q_PesagemAfterOpen(db::DataSet* DataSet) {
    auto formato = [DataSet](std::initializer_list<const char*> campos, const char* f) {
        for (const char* c : campos) DataSet->FieldByName(c)->SetDisplayFormat(f);
    };
    formato({"QUANTIDADE_GANCHO", "QUANTIDADE_PALLET"}, "##,##0.000");
    formato({"PESO_LIQUIDO_PESAGEM", "TARA_PESAGEM", "PESO_BRUTO_PESAGEM"}, "###,###,##0");
    formato({"QTDE_CAIXAS_ROMANEIO"}, "##,##0");
    formato({"PESO_LIQUIDO_ROMANEIO", "PESO_BRUTO_ROMANEIO", "DIFERENCA_PESO", "DIFERENCA_PESO_CAIXARIA",
             "DIFERENCA_PESO_TENDAL"},
            "###,###,##0.000");
}

void TFaturamentoPesagem::Q_PesoRomaneiosAfterOpen(db::DataSet* DataSet) {
    for (const char* c : {"PESO_TOTAL_GANCHO", "PESO_TOTAL_PALLET"})
        DataSet->FieldByName(c)->SetDisplayFormat("##,##0.000");
    DataSet->FieldByName("QUANTIDADE_EXPEDIDO")->SetDisplayFormat("##,##0");
    for (const char* c : {"QUANTIDADE_PESO", "PESO_TOTAL_EXPEDIDO"})
        DataSet->FieldByName(c)->SetDisplayFormat("###,###,##0.000");
}

void TFaturamentoPesagem::Q_PesoTipoFrotaAfterOpen(db::DataSet* DataSet) {
    for (const char* c : {"PESO_MAXIMO_FROTA_BALANCAO", "PESO_MINIMO_FROTA_BALANCAO"})
        DataSet->FieldByName(c)->SetDisplayFormat("##,##0");
}

// A row in Q_PesoTipoFrota decides the source for both limits; the company's are read only when
// there is none, and the two sources are never mixed. A null limit counts as 0, which leaves no
// margin on that side. Both limits are plain magnitudes: the caller negates the lower one.
TToleranciaPesagem TFaturamentoPesagem::Tolerancia() const {
    auto valor = [](db::Field* f) { return f->IsNull() ? 0.0 : f->AsFloat(); };
    TToleranciaPesagem t;
    if (Q_PesoTipoFrota->Active() && !Q_PesoTipoFrota->IsEmpty()) {
        t.maior = valor(Q_PesoTipoFrota->FieldByName("PESO_MAXIMO_FROTA_BALANCAO"));
        t.menor = valor(Q_PesoTipoFrota->FieldByName("PESO_MINIMO_FROTA_BALANCAO"));
    } else if (db::Query* p = contexto_.parametros; p && p->Active() && !p->IsEmpty()) {
        t.maior = valor(p->FieldByName("PESO_MAXIMO_BALANCAO"));
        t.menor = valor(p->FieldByName("PESO_MINIMO_BALANCAO"));
    }
    return t;
}

void TFaturamentoPesagem::AtualizaDiferencaPeso(double diferenca, std::int64_t pesagem) {
    auto q = NovaQuery(U_FaturamentoPesagem_sql::AtualizaDiferencaPeso);
    q->ParamByName("DIFERENCA_PESO")->SetAsFloat(diferenca);
    q->ParamByName("ID_PESAGEM")->SetAsInteger(pesagem);
    q->ExecSQL();
}

// Finds the weighing by load list, then uses its ID to open the sums and the fleet limits.
// Tolerancia reads the query that is open at that moment, so it must be called after
// Q_PesoTipoFrota has been reopened for this weighing.
bool TFaturamentoPesagem::ConfereDiferencaPeso(std::int64_t romaneio) {
    Q_Pesagem->Close();
    Q_Pesagem->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    Q_Pesagem->Open();
    // Without a weighing there is nothing to compare or to write.
    if (Q_Pesagem->IsEmpty()) return true;
    const std::int64_t pesagem = Q_Pesagem->FieldByName("ID_PESAGEM")->AsInteger();
    Q_PesoRomaneios->Close();
    Q_PesoRomaneios->ParamByName("ID_PESAGEM")->SetAsInteger(pesagem);
    Q_PesoRomaneios->Open();
    Q_PesoTipoFrota->Close();
    Q_PesoTipoFrota->ParamByName("ID_PESAGEM")->SetAsInteger(pesagem);
    Q_PesoTipoFrota->Open();
    const TToleranciaPesagem t = Tolerancia();

    // Positive when the scale shows more than was loaded. With limits 50 above and 30 below and
    // 10000.500 loaded, a weighing of 10050 gives 49.5 and is accepted, while 9960 gives -40.5 and
    // is outside. A difference equal to a limit is still accepted.
    const core::Currency diferenca = Kg(Q_Pesagem->FieldByName("PESO_LIQUIDO_PESAGEM")->AsFloat()) -
                                     Kg(Q_PesoRomaneios->FieldByName("PESO_TOTAL_EXPEDIDO")->AsFloat());
    const bool fora = diferenca > Kg(t.maior) || diferenca < -Kg(t.menor);
    // Within tolerance 0 is written, not the real difference, which also wipes a divergence stored
    // by an earlier check.
    AtualizaDiferencaPeso(fora ? diferenca.ToDouble() : 0.0, pesagem);

    // The decision rests on what is stored after the update, so this query must stay below
    // AtualizaDiferencaPeso.
    auto q = NovaQuery(U_FaturamentoPesagem_sql::DiferencaRomaneio);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    q->Open();
    if (q->IsEmpty()) return true;
    db::Field* dif = q->FieldByName("DIFERENCA_PESO");
    // A divergence is pending only while both the releasing user and the justification are null;
    // either one filled in counts as released.
    const bool pendente = !dif->IsNull() && dif->AsFloat() != 0 && !q->FieldByName("ID_PESAGEM")->IsNull() &&
                          q->FieldByName("USUARIO_LIBERACAO_PESO")->IsNull() &&
                          q->FieldByName("JUSTIFICATIVA_LIBERACAO_PESO")->IsNull();
    if (!pendente) return true;

    // The window works on the same open queries and gets the tolerance as a function, so it can
    // ask for the limits again whenever it needs them.
    F_VerificaPeso = new TF_VerificaPeso(
        ui::Application, {Q_Pesagem, Q_PesoRomaneios, Q_PesoTipoFrota, [this] { return Tolerancia(); }});
    // Frees the window and resets the global pointer even if ShowModal throws. On a normal return
    // the modal result is compared before this destructor runs.
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_VerificaPeso); }
    } libera;
    // Closing the window in any way other than mrOk ends the invoice run.
    return F_VerificaPeso->ShowModal() == ui::mrOk;
}
