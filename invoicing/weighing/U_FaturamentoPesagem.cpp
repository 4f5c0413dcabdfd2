// The workbench's truck weighing: the weighing of a load list against the weight loaded
// on every load list of that weighing, the tolerances, the difference written on the
// load lists, and the verification window for a divergence nobody has released.
#include "invoicing/workbench/U_Faturamento.h"
#include "invoicing/weighing/U_VerificaPeso.h"
#include "platform/core/Currency.h"
#include "platform/ui/Application.h"
#include "shell/U_Global.h"

namespace {

// Shipped gross weight of the expedited items (net where no gross was weighed), of the
// hooks and of the pallets; `filtro` picks the load lists (alias RX).
std::string PesoItens(const std::string& filtro) {
    return "(SELECT NVL(SUM(NVL(IP.QUANTIDADE_PESO_BRUTO, NVL(IP.QUANTIDADE_PESO, 0))), 0)"
           "   FROM KORVA_VEN.ROMANEIO RX, KORVA_VEN.PEDIDO PD, KORVA_VEN.ITEM_PEDIDO IP"
           "  WHERE PD.SEQUENCIAL_ROMANEIO = RX.SEQUENCIAL_ROMANEIO"
           "    AND IP.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO"
           "    AND IP.EXPEDIDO = 1 AND " +
           filtro + ")";
}
std::string PesoUnidades(const char* quantidade, const char* pesoMedio, const std::string& filtro) {
    return std::string("(SELECT NVL(SUM(NVL(RX.") + quantidade + ", 0) * NVL((SELECT PA." + pesoMedio +
           " FROM KORVA_VEN.PARAMETROS PA WHERE PA.CODIGO_EMPRESA = RX.CODIGO_EMPRESA), 0)), 0)"
           "   FROM KORVA_VEN.ROMANEIO RX WHERE " +
           filtro + ")";
}

const std::string kDaPesagem = "RX.ID_PESAGEM = P.ID_PESAGEM";
const std::string kDoParametro = "RX.ID_PESAGEM = :ID_PESAGEM";
const std::string kDoRomaneio = "RX.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO";

// Weights are kept to the gram: compared exactly, not as binary fractions.
core::Currency Kg(double v) { return core::Currency(v); }

}  // namespace

void TF_Faturamento::CriaConsultasPesagem() {
    const std::string liquido = "NVL(P.PESO_LIQUIDO, NVL(P.PESO_BRUTO, 0) - NVL(P.TARA, 0))";
    const std::string ganchos = PesoUnidades("QUANTIDADE_GANCHO", "PESO_MEDIO_GANCHO", kDaPesagem);
    const std::string pallets = PesoUnidades("QUANTIDADE_PALLET", "PESO_MEDIO_PALLET", kDaPesagem);
    const std::string itens = PesoItens(kDaPesagem);
    Q_Pesagem = NovaQuery(
        this, "Q_Pesagem",
        {"SELECT /*PRG# 4405*/ P.ID_PESAGEM,",
         "       P.ID_PESAGEM||' - '||TRIM(P.PLACA)||' - '||TO_CHAR(P.DATA_CRIACAO,'DD/MM/YYYY HH24:MI') PESAGEM,",
         "       " + liquido + " PESO_LIQUIDO_PESAGEM,", "       NVL(P.TARA, 0) TARA_PESAGEM,",
         "       NVL(P.PESO_BRUTO, 0) PESO_BRUTO_PESAGEM,", "       R.SEQUENCIAL_ROMANEIO ROMANEIO, R.CODIGO_EMPRESA,",
         "       (SELECT NVL(SUM(NVL(IP.QUANTIDADE_PESO, 0)), 0) FROM KORVA_VEN.PEDIDO PD, KORVA_VEN.ITEM_PEDIDO IP",
         "         WHERE PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND IP.SEQUENCIAL_PEDIDO = "
         "PD.SEQUENCIAL_PEDIDO",
         "           AND IP.EXPEDIDO = 1) PESO_LIQUIDO_ROMANEIO,",
         "       (SELECT NVL(SUM(NVL(IP.QUANTIDADE_EXPEDIDO, 0)), 0) FROM KORVA_VEN.PEDIDO PD, KORVA_VEN.ITEM_PEDIDO "
         "IP",
         "         WHERE PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND IP.SEQUENCIAL_PEDIDO = "
         "PD.SEQUENCIAL_PEDIDO",
         "           AND IP.EXPEDIDO = 1) QTDE_CAIXAS_ROMANEIO,",
         "       " + PesoItens(kDoRomaneio) + " + " +
             PesoUnidades("QUANTIDADE_GANCHO", "PESO_MEDIO_GANCHO", kDoRomaneio) + " + " +
             PesoUnidades("QUANTIDADE_PALLET", "PESO_MEDIO_PALLET", kDoRomaneio) + " PESO_BRUTO_ROMANEIO,",
         "       " + PesoUnidades("QUANTIDADE_GANCHO", "PESO_MEDIO_GANCHO", kDoRomaneio) + " QUANTIDADE_GANCHO,",
         "       " + PesoUnidades("QUANTIDADE_PALLET", "PESO_MEDIO_PALLET", kDoRomaneio) + " QUANTIDADE_PALLET,",
         // At the loading dock the boxes are weighed first (partial gross), the hanging
         // carcasses after them: each part against what was loaded for it.
         "       CASE WHEN NVL(P.PESO_BRUTO_PARCIAL, 0) > 0",
         "            THEN P.PESO_BRUTO_PARCIAL - NVL(P.TARA, 0) - " + itens + " - " + pallets + " ELSE 0 END",
         "         DIFERENCA_PESO_CAIXARIA,", "       CASE WHEN NVL(P.PESO_BRUTO_PARCIAL, 0) > 0",
         "            THEN NVL(P.PESO_BRUTO, 0) - P.PESO_BRUTO_PARCIAL - " + ganchos + " ELSE 0 END",
         "         DIFERENCA_PESO_TENDAL,",
         "       " + liquido + " - " + itens + " - " + ganchos + " - " + pallets + " DIFERENCA_PESO,",
         "       CASE WHEN NVL(P.PESO_BRUTO_PARCIAL, 0) > 0 THEN 1 ELSE 0 END PESAGEM_LOCAL_EMBARQUE",
         "  FROM KORVA_VEN.ROMANEIO R, KORVA_PEC.PESAGEM P", " WHERE P.ID_PESAGEM = R.ID_PESAGEM",
         "   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});

    Q_PesoRomaneios = NovaQuery(
        this, "Q_PesoRomaneios",
        {"SELECT /*PRG# 4405*/ T.QUANTIDADE_PESO, T.PESO_TOTAL_GANCHO, T.QUANTIDADE_EXPEDIDO, T.PESO_TOTAL_PALLET,",
         "       T.PESO_ITENS + T.PESO_TOTAL_GANCHO + T.PESO_TOTAL_PALLET PESO_TOTAL_EXPEDIDO",
         "  FROM (SELECT (SELECT NVL(SUM(NVL(IP.QUANTIDADE_PESO, 0)), 0)",
         "                  FROM KORVA_VEN.ROMANEIO RX, KORVA_VEN.PEDIDO PD, KORVA_VEN.ITEM_PEDIDO IP",
         "                 WHERE PD.SEQUENCIAL_ROMANEIO = RX.SEQUENCIAL_ROMANEIO",
         "                   AND IP.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO AND IP.EXPEDIDO = 1",
         "                   AND " + kDoParametro + ") QUANTIDADE_PESO,",
         "               (SELECT NVL(SUM(NVL(IP.QUANTIDADE_EXPEDIDO, 0)), 0)",
         "                  FROM KORVA_VEN.ROMANEIO RX, KORVA_VEN.PEDIDO PD, KORVA_VEN.ITEM_PEDIDO IP",
         "                 WHERE PD.SEQUENCIAL_ROMANEIO = RX.SEQUENCIAL_ROMANEIO",
         "                   AND IP.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO AND IP.EXPEDIDO = 1",
         "                   AND " + kDoParametro + ") QUANTIDADE_EXPEDIDO,",
         "               " + PesoItens(kDoParametro) + " PESO_ITENS,",
         "               " + PesoUnidades("QUANTIDADE_GANCHO", "PESO_MEDIO_GANCHO", kDoParametro) +
             " PESO_TOTAL_GANCHO,",
         "               " + PesoUnidades("QUANTIDADE_PALLET", "PESO_MEDIO_PALLET", kDoParametro) +
             " PESO_TOTAL_PALLET",
         "          FROM DUAL) T"});
    // The load-list numbers of the weighing, joined by the calculation (the dialect has no
    // string aggregate).
    Q_PesoRomaneios->FieldDefs().AddCalculated("ROMANEIO", db::FieldType::String, 255);
    Q_PesoRomaneios->OnCalcFields = [this](db::DataSet* d) {
        auto q = NovaQuery({"SELECT /*PRG# 4405*/ R.SEQUENCIAL_ROMANEIO FROM KORVA_VEN.ROMANEIO R",
                            " WHERE R.ID_PESAGEM = :ID_PESAGEM ORDER BY R.SEQUENCIAL_ROMANEIO"});
        q->ParamByName("ID_PESAGEM")->SetValue(Q_PesoRomaneios->ParamByName("ID_PESAGEM")->Value());
        q->Open();
        std::string lista;
        for (; !q->Eof(); q->Next()) lista += (lista.empty() ? "" : ", ") + q->Fields(0)->AsString();
        d->FieldByName("ROMANEIO")->SetAsString(lista);
    };

    Q_PesoTipoFrota = NovaQuery(
        this, "Q_PesoTipoFrota",
        {"SELECT /*PRG# 4405*/ T.PESO_MAXIMO_FROTA_BALANCAO, T.PESO_MINIMO_FROTA_BALANCAO",
         "  FROM KORVA_PEC.PESAGEM P, KORVA_FRO.EQUIPAMENTO E, KORVA_FRO.TIPO_FROTA T",
         " WHERE P.ID_PESAGEM = :ID_PESAGEM",
         "   AND TRIM(REPLACE(REPLACE(E.PLACA, '-', ''), ' ', '')) = TRIM(REPLACE(REPLACE(P.PLACA, '-', ''), ' ', ''))",
         "   AND T.CODIGO_TIPO = E.CODIGO_TIPO", "   AND NVL(T.PESO_MAXIMO_FROTA_BALANCAO, 0) > 0",
         "   AND NVL(T.PESO_MINIMO_FROTA_BALANCAO, 0) > 0", "   AND ROWNUM = 1"});

    Q_Pesagem->AfterOpen = [this](db::DataSet* d) { Q_PesagemAfterOpen(d); };
    Q_PesoRomaneios->AfterOpen = [this](db::DataSet* d) { Q_PesoRomaneiosAfterOpen(d); };
    Q_PesoTipoFrota->AfterOpen = [this](db::DataSet* d) { Q_PesoTipoFrotaAfterOpen(d); };
}

void TF_Faturamento::Q_PesagemAfterOpen(db::DataSet* DataSet) {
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

void TF_Faturamento::Q_PesoRomaneiosAfterOpen(db::DataSet* DataSet) {
    for (const char* c : {"PESO_TOTAL_GANCHO", "PESO_TOTAL_PALLET"})
        DataSet->FieldByName(c)->SetDisplayFormat("##,##0.000");
    DataSet->FieldByName("QUANTIDADE_EXPEDIDO")->SetDisplayFormat("##,##0");
    for (const char* c : {"QUANTIDADE_PESO", "PESO_TOTAL_EXPEDIDO"})
        DataSet->FieldByName(c)->SetDisplayFormat("###,###,##0.000");
}

void TF_Faturamento::Q_PesoTipoFrotaAfterOpen(db::DataSet* DataSet) {
    for (const char* c : {"PESO_MAXIMO_FROTA_BALANCAO", "PESO_MINIMO_FROTA_BALANCAO"})
        DataSet->FieldByName(c)->SetDisplayFormat("##,##0");
}

TToleranciaPesagem TF_Faturamento::ToleranciaPesagem() const {
    auto valor = [](db::Field* f) { return f->IsNull() ? 0.0 : f->AsFloat(); };
    TToleranciaPesagem t;
    if (Q_PesoTipoFrota->Active() && !Q_PesoTipoFrota->IsEmpty()) {
        t.maior = valor(Q_PesoTipoFrota->FieldByName("PESO_MAXIMO_FROTA_BALANCAO"));
        t.menor = valor(Q_PesoTipoFrota->FieldByName("PESO_MINIMO_FROTA_BALANCAO"));
    } else if (Q_Parametros->Active() && !Q_Parametros->IsEmpty()) {
        t.maior = valor(Q_Parametros->FieldByName("PESO_MAXIMO_BALANCAO"));
        t.menor = valor(Q_Parametros->FieldByName("PESO_MINIMO_BALANCAO"));
    }
    return t;
}

void TF_Faturamento::AtualizaDiferencaPeso(double diferenca, double pesagem) {
    auto q = NovaQuery({"BEGIN", "UPDATE KORVA_VEN.ROMANEIO SET", "   DIFERENCA_PESO =  :DIFERENCA_PESO ,",
                        "   USUARIO_LIBERACAO_PESO = NULL,", "   DATA_LIBERACAO_PESO = NULL,",
                        "   JUSTIFICATIVA_LIBERACAO_PESO = NULL", " WHERE ID_PESAGEM = :ID_PESAGEM",
                        "   and DATA_LIBERACAO_PESO IS NULL; ", "COMMIT;", "END;"});
    q->ParamByName("DIFERENCA_PESO")->SetAsFloat(diferenca);
    q->ParamByName("ID_PESAGEM")->SetAsFloat(pesagem);
    q->ExecSQL();
}

bool TF_Faturamento::ConfereDiferencaPeso(std::int64_t romaneio) {
    Q_Pesagem->Close();
    Q_Pesagem->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    Q_Pesagem->Open();
    // Without a weighing there is nothing to compare or to write.
    if (Q_Pesagem->IsEmpty()) return true;
    const double pesagem = Q_Pesagem->FieldByName("ID_PESAGEM")->AsFloat();
    Q_PesoRomaneios->Close();
    Q_PesoRomaneios->ParamByName("ID_PESAGEM")->SetAsFloat(pesagem);
    Q_PesoRomaneios->Open();
    Q_PesoTipoFrota->Close();
    Q_PesoTipoFrota->ParamByName("ID_PESAGEM")->SetAsFloat(pesagem);
    Q_PesoTipoFrota->Open();
    const TToleranciaPesagem t = ToleranciaPesagem();

    const core::Currency diferenca = Kg(Q_Pesagem->FieldByName("PESO_LIQUIDO_PESAGEM")->AsFloat()) -
                                     Kg(Q_PesoRomaneios->FieldByName("PESO_TOTAL_EXPEDIDO")->AsFloat());
    const bool fora = diferenca > Kg(t.maior) || diferenca < -Kg(t.menor);
    AtualizaDiferencaPeso(fora ? diferenca.ToDouble() : 0.0, pesagem);

    auto q = NovaQuery({"SELECT DIFERENCA_PESO, ID_PESAGEM, USUARIO_LIBERACAO_PESO, JUSTIFICATIVA_LIBERACAO_PESO",
                        "  FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    q->Open();
    if (q->IsEmpty()) return true;
    db::Field* dif = q->FieldByName("DIFERENCA_PESO");
    const bool pendente = !dif->IsNull() && dif->AsFloat() != 0 && !q->FieldByName("ID_PESAGEM")->IsNull() &&
                          q->FieldByName("USUARIO_LIBERACAO_PESO")->IsNull() &&
                          q->FieldByName("JUSTIFICATIVA_LIBERACAO_PESO")->IsNull();
    if (!pendente) return true;

    F_VerificaPeso = new TF_VerificaPeso(
        ui::Application, {Q_Pesagem, Q_PesoRomaneios, Q_PesoTipoFrota, [this] { return ToleranciaPesagem(); }});
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_VerificaPeso); }
    } libera;
    return F_VerificaPeso->ShowModal() == ui::mrOk;
}
