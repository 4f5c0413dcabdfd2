#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"

#include <memory>
#include <tuple>

#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioCompPagFrete.h"
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioInfoPagPrazo.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

using ui::Make;

TF_Faturamento_Detalhe_RomaneioPagamentoFrete* F_Faturamento_Detalhe_RomaneioPagamentoFrete = nullptr;

namespace {

void Reabre(db::DataSet* q) {
    q->Close();
    q->Open();
}

std::string Texto(db::DataSet* q, const char* campo) { return core::Trim(q->FieldByName(campo)->AsString()); }
bool Vazio(db::DataSet* q, const char* campo) { return Texto(q, campo).empty(); }
core::Currency Dinheiro(const db::Value& v) {
    if (v.IsNull()) return core::Currency();
    return core::Currency(v.IsInteger() ? static_cast<double>(v.Integer()) : v.IsFloat() ? v.Float() : 0.0);
}
core::Currency Dinheiro(db::DataSet* q, const char* campo) {
    db::Field* f = q->FieldByName(campo);
    return f->IsNull() ? core::Currency() : f->AsCurrency();
}
// Amounts that differ by a cent at most count as equal.
bool ForaDaTolerancia(core::Currency a, core::Currency b) {
    core::Currency d = a - b;
    if (d < core::Currency()) d = -d;
    return d > core::Currency::FromRaw(100);
}

// A window lives in its form variable for the call and goes with it, also on an error.
template <class T, class F>
void ComDialogo(ui::Component* owner, T*& variavel, F&& f) {
    auto* d = new T(owner);
    variavel = d;
    struct Libera {
        T*& v;
        T* d;
        ~Libera() {
            delete d;
            v = nullptr;
        }
    } libera{variavel, d};
    f(*d);
}

void EscreveAoPostar(db::Query* q) {
    q->AfterPost = [q](db::DataSet*) {
        q->ApplyUpdates();
        q->CommitUpdates();
    };
}

void Recusa(const std::string& mensagem) {
    if (mensagem.empty()) return;
    ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
    core::Abort();
}

db::Query* CriaQ_ComponentesPagFrete(ui::Component* owner) {
    db::Query* q = NovaQuery(
        owner, "Q_ComponentesPagFrete",
        {"SELECT /*PRG#4407*/ C.ID_ROM_COMPONENTES_PAG_FRETE, C.ID_ROMANEIO_PAGAMENTO_FRETE,",
         "       C.TIPO_COMPONENTE, C.VALOR_COMPONENTE, C.DESCRICAO,",
         "       C.TIPO_COMPONENTE || ' - ' || T.DESCRICAO DESCRITIVO",
         "  FROM KORVA_FIS.ROM_COMPONENTES_PAG_FRETE C, KORVA_FIS.V_TIPO_COMPONENTE_FRETE T",
         " WHERE T.CODIGO(+) = C.TIPO_COMPONENTE", "   AND C.ID_ROMANEIO_PAGAMENTO_FRETE = :ID_PAGAMENTO_FRETE",
         " ORDER BY C.ID_ROM_COMPONENTES_PAG_FRETE"});
    auto* upd = NovaAtualizacao(owner, "UPD_ComponentesPagFrete", q);
    upd->InsertSQL().Add(
        "INSERT INTO KORVA_FIS.ROM_COMPONENTES_PAG_FRETE (ID_ROM_COMPONENTES_PAG_FRETE, ID_ROMANEIO_PAGAMENTO_FRETE, "
        "TIPO_COMPONENTE, VALOR_COMPONENTE, DESCRICAO) VALUES (:ID_ROM_COMPONENTES_PAG_FRETE, "
        ":ID_ROMANEIO_PAGAMENTO_FRETE, :TIPO_COMPONENTE, :VALOR_COMPONENTE, :DESCRICAO)");
    upd->ModifySQL().Add(
        "UPDATE KORVA_FIS.ROM_COMPONENTES_PAG_FRETE SET TIPO_COMPONENTE = :TIPO_COMPONENTE, VALOR_COMPONENTE = "
        ":VALOR_COMPONENTE, DESCRICAO = :DESCRICAO WHERE ID_ROM_COMPONENTES_PAG_FRETE = "
        ":OLD_ID_ROM_COMPONENTES_PAG_FRETE");
    upd->DeleteSQL().Add(
        "DELETE FROM KORVA_FIS.ROM_COMPONENTES_PAG_FRETE WHERE ID_ROM_COMPONENTES_PAG_FRETE = "
        ":OLD_ID_ROM_COMPONENTES_PAG_FRETE");
    q->AfterOpen = [q](db::DataSet*) { q->FieldByName("VALOR_COMPONENTE")->SetDisplayFormat(",0.00"); };
    q->AfterInsert = [q](db::DataSet*) {
        q->FieldByName("ID_ROM_COMPONENTES_PAG_FRETE")
            ->SetAsFloat(ProximaSequencia("KORVA_FIS.SQ_ROM_COMPONENTES_PAG_FRETE"));
        q->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")->SetValue(q->ParamByName("ID_PAGAMENTO_FRETE")->Value());
    };
    q->BeforePost = [q](db::DataSet*) { Recusa(ConfereComponentePagFrete(q)); };
    EscreveAoPostar(q);
    return q;
}

db::Query* CriaQ_InformacoesPagPrazo(ui::Component* owner) {
    db::Query* q = NovaQuery(owner, "Q_InformacoesPagPrazo",
                             {"SELECT /*PRG#4407*/ ID_ROMANEIO_PAGAMENTO_PRAZO, ID_ROMANEIO_PAGAMENTO_FRETE,",
                              "       DATA_VENCIMENTO, VALOR_PARCELA", "  FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO",
                              " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE",
                              " ORDER BY DATA_VENCIMENTO, ID_ROMANEIO_PAGAMENTO_PRAZO"});
    auto* upd = NovaAtualizacao(owner, "UPD_InformacoesPagPrazo", q);
    upd->InsertSQL().Add(
        "INSERT INTO KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO (ID_ROMANEIO_PAGAMENTO_PRAZO, ID_ROMANEIO_PAGAMENTO_FRETE, "
        "DATA_VENCIMENTO, VALOR_PARCELA) VALUES (:ID_ROMANEIO_PAGAMENTO_PRAZO, :ID_ROMANEIO_PAGAMENTO_FRETE, "
        ":DATA_VENCIMENTO, :VALOR_PARCELA)");
    upd->ModifySQL().Add(
        "UPDATE KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO SET DATA_VENCIMENTO = :DATA_VENCIMENTO, VALOR_PARCELA = "
        ":VALOR_PARCELA WHERE ID_ROMANEIO_PAGAMENTO_PRAZO = :OLD_ID_ROMANEIO_PAGAMENTO_PRAZO");
    upd->DeleteSQL().Add(
        "DELETE FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO WHERE ID_ROMANEIO_PAGAMENTO_PRAZO = "
        ":OLD_ID_ROMANEIO_PAGAMENTO_PRAZO");
    q->AfterOpen = [q](db::DataSet*) { q->FieldByName("VALOR_PARCELA")->SetDisplayFormat(",0.00"); };
    q->AfterInsert = [q](db::DataSet*) {
        q->FieldByName("ID_ROMANEIO_PAGAMENTO_PRAZO")
            ->SetAsFloat(ProximaSequencia("KORVA_FIS.SQ_ROMANEIO_PAGAMENTO_PRAZO"));
        q->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")->SetValue(q->ParamByName("ID_ROMANEIO_PAGAMENTO_FRETE")->Value());
    };
    q->BeforePost = [q](db::DataSet*) { Recusa(ConfereParcelaPagamentoPrazo(q)); };
    EscreveAoPostar(q);
    return q;
}

}  // namespace

// ---- checks -----------------------------------------------------------------------------

std::string ConferePagamentoFrete(db::DataSet* p) {
    if (p->FieldByName("ID_RESPONSAVEL_PAGAMENTO")->IsNull())
        return "É necessário informar o Responsável Pagamento. Por favor, verifique!";
    if (p->FieldByName("TIPO_PAGAMENTO")->IsNull())
        return "É necessário informar o Tipo do Pagamento. Por favor, verifique!";
    if (p->FieldByName("VALOR_TOTAL_FRETE")->IsNull())
        return "É necessário informar o Valor Total do Frete. Por favor, verifique!";
    const bool semBanco = Vazio(p, "CODIGO_BANCO"), semAgencia = Vazio(p, "AGENCIA"), semCnpj = Vazio(p, "CNPJ_EPEF"),
               semPix = Vazio(p, "CHAVE_PIX");
    if (semBanco && semAgencia && semCnpj) return "É necessário informar o CNPJ da IPEF. Por favor, verifique!";
    if (!semBanco && !semAgencia && !semCnpj)
        return "Atenção! O Campo \"CNPJ da IPEF\" só deverá ser informado quando os campo \"Banco\" e \"Agencia\" "
               "não forem informados. ";
    if (semPix) {
        if (semBanco && semCnpj) return "É obrigatório informar o Código do Banco. Por favor, verifique!";
        if (semAgencia && semCnpj) return "É obrigatório informar a Agência. Por favor, verifique!";
    }
    if (!semCnpj && semPix)
        return "Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo \"Chave PIX\".";
    if (!semCnpj && !CNPJValido(Texto(p, "CNPJ_EPEF"))) return "CNPJ Inválido. Por favor, verifique!";
    if (p->FieldByName("VALOR_CONTRATO")->IsNull())
        return "É necessário informar o Valor Contrato. Por favor, verifique!";
    if (Dinheiro(p, "VALOR_CONTRATO") <= core::Currency())
        return "É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!";
    return "";
}

std::string ConfereFechamentoPagamentoFrete(db::DataSet* p) {
    auto soma = NovaQuery({"SELECT /*PRG#4407*/",
                           "       (SELECT SUM(VALOR_COMPONENTE) FROM KORVA_FIS.ROM_COMPONENTES_PAG_FRETE",
                           "         WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID) COMPONENTES,",
                           "       (SELECT COUNT(*) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO",
                           "         WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID) PARCELAS,",
                           "       (SELECT SUM(VALOR_PARCELA) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO",
                           "         WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID) VALOR_PARCELAS", "  FROM DUAL"});
    soma->ParamByName("ID")->SetValue(p->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")->Value());
    soma->Open();
    const core::Currency contrato = Dinheiro(p, "VALOR_CONTRATO");
    if (ForaDaTolerancia(contrato, Dinheiro(soma->FieldByName("COMPONENTES")->Value())))
        return "O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!";
    if (p->FieldByName("TIPO_PAGAMENTO")->AsInteger() == 1) {
        if (soma->FieldByName("PARCELAS")->AsInteger() == 0)
            return "Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!";
        if (ForaDaTolerancia(
                contrato, Dinheiro(soma->FieldByName("VALOR_PARCELAS")->Value()) + Dinheiro(p, "VALOR_ADIANTAMENTO")))
            return "Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o "
                   "Adiantamento ser igual ao Valor do Contrato. Por favor, verifique!";
    }
    return "";
}

void ExcluiDetalhesPagamentoFrete(double idPagamento) {
    for (const char* tabela : {"KORVA_FIS.ROM_COMPONENTES_PAG_FRETE", "KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO"}) {
        auto q = NovaQuery({std::string("DELETE /*PRG#4407*/ FROM ") + tabela,
                            " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE"});
        q->ParamByName("ID_ROMANEIO_PAGAMENTO_FRETE")->SetAsFloat(idPagamento);
        q->ExecSQL();
    }
}

// ---- the list of the closing window -----------------------------------------------------

db::Query* CriaQ_PagamentoFrete(ui::Component* owner, const std::string& mascaraCnpj) {
    db::Query* q = NovaQuery(
        owner, "Q_PagamentoFrete",
        {"SELECT /*PRG#4407*/ PF.ID_ROMANEIO_PAGAMENTO_FRETE, PF.SEQUENCIAL_ROMANEIO, PF.ID_RESPONSAVEL_PAGAMENTO,",
         "       PF.TIPO_PAGAMENTO, PF.VALOR_TOTAL_FRETE, PF.CNPJ_EPEF, PF.CODIGO_BANCO, PF.AGENCIA,",
         "       PF.DIGITO_AGENCIA, PF.CHAVE_PIX, NVL(PF.VALOR_CONTRATO,0) VALOR_CONTRATO,",
         "       NVL(PF.VALOR_ADIANTAMENTO,0) VALOR_ADIANTAMENTO,",
         "       NVL(PF.TRANSPORTE_ALTO_DESEMPENHO,0) TRANSPORTE_ALTO_DESEMPENHO,",
         "       NVL(PF.PERMITE_ANTECIPAR_ADIANTAMENTO,0) PERMITE_ANTECIPAR_ADIANTAMENTO,",
         "       NVL(PF.ANTECIPACAO_PARCELA,0) ANTECIPACAO_PARCELA, NVL(E.FANTASIA, E.NOME) FANTASIA, B.NOME "
         "NOME_BANCO,",
         "       DECODE(PF.TIPO_PAGAMENTO, 0, 'Pagamento a Vista', 1, 'Pagamento a Prazo') DESC_PAGAMENTO",
         "  FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE PF, KORVA_VEN.ENTIDADE E, KORVA_FIN.BANCO B",
         " WHERE E.ID_ENTIDADE(+) = PF.ID_RESPONSAVEL_PAGAMENTO", "   AND B.CODIGO_BANCO(+) = PF.CODIGO_BANCO",
         "   AND PF.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", " ORDER BY PF.ID_ROMANEIO_PAGAMENTO_FRETE"});
    auto* upd = NovaAtualizacao(owner, "UPD_PagamentoFrete", q);
    upd->InsertSQL().Add(
        "INSERT INTO KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE (ID_ROMANEIO_PAGAMENTO_FRETE, SEQUENCIAL_ROMANEIO, "
        "ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO, VALOR_TOTAL_FRETE, CNPJ_EPEF, CODIGO_BANCO, AGENCIA, "
        "DIGITO_AGENCIA, CHAVE_PIX, VALOR_CONTRATO, VALOR_ADIANTAMENTO, TRANSPORTE_ALTO_DESEMPENHO, "
        "PERMITE_ANTECIPAR_ADIANTAMENTO, ANTECIPACAO_PARCELA) VALUES (:ID_ROMANEIO_PAGAMENTO_FRETE, "
        ":SEQUENCIAL_ROMANEIO, :ID_RESPONSAVEL_PAGAMENTO, :TIPO_PAGAMENTO, :VALOR_TOTAL_FRETE, :CNPJ_EPEF, "
        ":CODIGO_BANCO, :AGENCIA, :DIGITO_AGENCIA, :CHAVE_PIX, NVL(:VALOR_CONTRATO,0), NVL(:VALOR_ADIANTAMENTO,0), "
        "NVL(:TRANSPORTE_ALTO_DESEMPENHO,0), NVL(:PERMITE_ANTECIPAR_ADIANTAMENTO,0), NVL(:ANTECIPACAO_PARCELA,0))");
    upd->ModifySQL().Add(
        "UPDATE KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE SET ID_RESPONSAVEL_PAGAMENTO = :ID_RESPONSAVEL_PAGAMENTO, "
        "TIPO_PAGAMENTO = :TIPO_PAGAMENTO, VALOR_TOTAL_FRETE = :VALOR_TOTAL_FRETE, CNPJ_EPEF = :CNPJ_EPEF, "
        "CODIGO_BANCO = :CODIGO_BANCO, AGENCIA = :AGENCIA, DIGITO_AGENCIA = :DIGITO_AGENCIA, CHAVE_PIX = :CHAVE_PIX, "
        "VALOR_CONTRATO = NVL(:VALOR_CONTRATO,0), VALOR_ADIANTAMENTO = NVL(:VALOR_ADIANTAMENTO,0), "
        "TRANSPORTE_ALTO_DESEMPENHO = NVL(:TRANSPORTE_ALTO_DESEMPENHO,0), "
        "PERMITE_ANTECIPAR_ADIANTAMENTO = NVL(:PERMITE_ANTECIPAR_ADIANTAMENTO,0), "
        "ANTECIPACAO_PARCELA = NVL(:ANTECIPACAO_PARCELA,0) "
        "WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :OLD_ID_ROMANEIO_PAGAMENTO_FRETE");
    upd->DeleteSQL().Add(
        "DELETE FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE WHERE ID_ROMANEIO_PAGAMENTO_FRETE = "
        ":OLD_ID_ROMANEIO_PAGAMENTO_FRETE");
    q->AfterOpen = [q, mascaraCnpj](db::DataSet*) {
        for (const char* campo : {"VALOR_TOTAL_FRETE", "VALOR_CONTRATO", "VALOR_ADIANTAMENTO"})
            q->FieldByName(campo)->SetDisplayFormat(",0.00");
        q->FieldByName("CNPJ_EPEF")->SetEditMask(mascaraCnpj);
    };
    q->AfterInsert = [q](db::DataSet*) {
        q->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")
            ->SetAsFloat(ProximaSequencia("KORVA_FIS.SQ_ROMANEIO_PAGAMENTO_FRETE"));
        q->FieldByName("SEQUENCIAL_ROMANEIO")->SetValue(q->ParamByName("SEQUENCIAL_ROMANEIO")->Value());
        for (const char* campo : {"VALOR_CONTRATO", "VALOR_ADIANTAMENTO", "TRANSPORTE_ALTO_DESEMPENHO",
                                  "PERMITE_ANTECIPAR_ADIANTAMENTO", "ANTECIPACAO_PARCELA"})
            q->FieldByName(campo)->SetAsInteger(0);
    };
    q->BeforePost = [q](db::DataSet*) { Recusa(ConferePagamentoFrete(q)); };
    q->BeforeDelete = [q](db::DataSet*) {
        ExcluiDetalhesPagamentoFrete(q->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")->AsFloat());
    };
    EscreveAoPostar(q);
    return q;
}

void InserePagamentoFrete(ui::Component* owner, db::Query* Q_PagamentoFrete) {
    ComDialogo(owner, F_Faturamento_Detalhe_RomaneioPagamentoFrete,
               [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& d) { d.NovoRegistro(Q_PagamentoFrete); });
    Reabre(Q_PagamentoFrete);
}

void AlteraPagamentoFrete(ui::Component* owner, db::Query* Q_PagamentoFrete) {
    if (!Q_PagamentoFrete->Active() || Q_PagamentoFrete->IsEmpty()) return;
    ComDialogo(owner, F_Faturamento_Detalhe_RomaneioPagamentoFrete,
               [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& d) { d.AlteraRegistro(Q_PagamentoFrete); });
    Reabre(Q_PagamentoFrete);
}

void ExcluiPagamentoFrete(ui::Component* owner, db::Query* Q_PagamentoFrete) {
    if (!Q_PagamentoFrete->Active() || Q_PagamentoFrete->IsEmpty()) return;
    ComDialogo(owner, F_Faturamento_Detalhe_RomaneioPagamentoFrete,
               [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& d) { d.ExcluiRegistro(Q_PagamentoFrete); });
    Reabre(Q_PagamentoFrete);
}

// ---- the payment dialog -----------------------------------------------------------------

TF_Faturamento_Detalhe_RomaneioPagamentoFrete::TF_Faturamento_Detalhe_RomaneioPagamentoFrete(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner) {
    SetName("F_Faturamento_Detalhe_RomaneioPagamentoFrete");
    SetCaption("Detalhes Pagamento de Frete");
    SetBounds(0, 0, 640, 560);
    DS_PagamentoFrete = NovaFonte(this, "DS_PagamentoFrete", nullptr);
    Q_Tipo = NovaQuery(this, "Q_Tipo",
                       {"SELECT /*PRG#4407*/ CODIGO, DESCRICAO, CODIGO || ' - ' || DESCRICAO DESCRITIVO",
                        "  FROM KORVA_FIS.V_TIPO_PAGAMENTO_FRETE", " ORDER BY CODIGO"});
    QR_AntecipacaoParcela =
        NovaQuery(this, "QR_AntecipacaoParcela",
                  {"SELECT 0 CODIGO, 'Não permite antecipar ' DESCRICAO FROM KORVA.DUAL",
                   "UNION ALL SELECT 1, 'Permite antecipar as parcelas' FROM KORVA.DUAL",
                   "UNION ALL SELECT 2, 'Permite antecipar as parcelas mediante confirmação'", "  FROM KORVA.DUAL"});
    Q_ComponentesPagFrete = CriaQ_ComponentesPagFrete(this);
    Q_InformacoesPagPrazo = CriaQ_InformacoesPagPrazo(this);
    DS_Tipo = NovaFonte(this, "DS_Tipo", Q_Tipo);
    DS_AntecipacaoParcela = NovaFonte(this, "DS_AntecipacaoParcela", QR_AntecipacaoParcela);
    DS_ComponentesPagFrete = NovaFonte(this, "DS_ComponentesPagFrete", Q_ComponentesPagFrete);
    DS_InformacoesPagPrazo = NovaFonte(this, "DS_InformacoesPagPrazo", Q_InformacoesPagPrazo);

    auto rotulo = [&](const char* nome, const char* texto, int l, int t, int w = 150) {
        Make<ui::Label>(this, nome, this, texto, {l, t, w, 15});
    };
    auto edit = [&](const char* nome, const char* campo, int l, int t, int w) {
        auto* e = Make<ui::DBEdit>(this, nome, this, {l, t, w, 23});
        e->SetDataSource(DS_PagamentoFrete);
        e->SetDataField(campo);
        return e;
    };
    rotulo("lblResponsavel", "Responsável Pagamento", 12, 36);
    DBEResponsavel = edit("DBEResponsavel", "ID_RESPONSAVEL_PAGAMENTO", 12, 54, 80);
    B_Entidade = Make<ui::SpeedButton>(this, "B_Entidade", this, "...", {94, 54, 23, 23});
    DBTFantasia = Make<ui::DBText>(this, "DBTFantasia", this, {122, 58, 280, 15});
    DBTFantasia->SetDataSource(DS_PagamentoFrete);
    DBTFantasia->SetDataField("FANTASIA");
    rotulo("lblTipo", "Tipo Pagamento", 410, 36);
    DBLK_TipoPagamento = Make<ui::DBLookupComboBox>(this, "DBLK_TipoPagamento", this, {410, 54, 210, 23});
    DBLK_TipoPagamento->SetListSource(DS_Tipo);
    DBLK_TipoPagamento->SetKeyField("CODIGO");
    DBLK_TipoPagamento->SetListField("DESCRITIVO");
    DBLK_TipoPagamento->SetDataSource(DS_PagamentoFrete);
    DBLK_TipoPagamento->SetDataField("TIPO_PAGAMENTO");
    rotulo("lblValorTotal", "Valor Total do Frete", 12, 84);
    DBEValorTotal = edit("DBEValorTotal", "VALOR_TOTAL_FRETE", 12, 102, 120);
    rotulo("lblCNPJ", "CNPJ da IPEF", 150, 84);
    DBECNPJ = edit("DBECNPJ", "CNPJ_EPEF", 150, 102, 150);
    rotulo("lblChavePix", "Chave PIX", 310, 84);
    DBEChavePix = edit("DBEChavePix", "CHAVE_PIX", 310, 102, 310);
    rotulo("lblBanco", "Banco", 12, 132);
    DBEBanco = edit("DBEBanco", "CODIGO_BANCO", 12, 150, 60);
    B_Banco = Make<ui::SpeedButton>(this, "B_Banco", this, "...", {74, 150, 23, 23});
    DBTNomeBanco = Make<ui::DBText>(this, "DBTNomeBanco", this, {102, 154, 200, 15});
    DBTNomeBanco->SetDataSource(DS_PagamentoFrete);
    DBTNomeBanco->SetDataField("NOME_BANCO");
    rotulo("lblAgencia", "Agencia", 310, 132, 80);
    DBEAgencia = edit("DBEAgencia", "AGENCIA", 310, 150, 80);
    rotulo("lblDigito", "Digito", 400, 132, 50);
    DBEDigito = edit("DBEDigito", "DIGITO_AGENCIA", 400, 150, 40);
    rotulo("lblValorContrato", "Valor Contrato", 12, 180);
    DBEValorContrato = edit("DBEValorContrato", "VALOR_CONTRATO", 12, 198, 120);
    rotulo("lblValorAdiantamento", "Valor Adiantamento", 150, 180);
    DBEVALORADIANTAMENTO = edit("DBEVALORADIANTAMENTO", "VALOR_ADIANTAMENTO", 150, 198, 120);
    rotulo("lblAntecipacao", "Antecipação Parcela", 310, 180);
    DBLK_AntecipacaoParcela = Make<ui::DBLookupComboBox>(this, "DBLK_AntecipacaoParcela", this, {310, 198, 310, 23});
    DBLK_AntecipacaoParcela->SetListSource(DS_AntecipacaoParcela);
    DBLK_AntecipacaoParcela->SetKeyField("CODIGO");
    DBLK_AntecipacaoParcela->SetListField("DESCRICAO");
    DBLK_AntecipacaoParcela->SetDataSource(DS_PagamentoFrete);
    DBLK_AntecipacaoParcela->SetDataField("ANTECIPACAO_PARCELA");
    DBCkB_AltoDesempenho = Make<ui::DBCheckBox>(this, "DBCkB_AltoDesempenho", this,
                                                "Operação de Transporte de Alto Desempenho", {12, 230, 300, 19});
    DBCkB_AntecipaAdiantamento = Make<ui::DBCheckBox>(this, "DBCkB_AntecipaAdiantamento", this,
                                                      "Permite antecipar o Adiantamento", {320, 230, 300, 19});
    for (auto [c, campo] : {std::tuple{DBCkB_AltoDesempenho, "TRANSPORTE_ALTO_DESEMPENHO"},
                            std::tuple{DBCkB_AntecipaAdiantamento, "PERMITE_ANTECIPAR_ADIANTAMENTO"}}) {
        c->SetDataSource(DS_PagamentoFrete);
        c->SetDataField(campo);
        c->SetValueChecked("1");
        c->SetValueUnchecked("0");
    }
    DBCkB_AntecipaAdiantamento->SetEnabled(false);

    PageControl1 = Make<ui::PageControl>(this, "PageControl1", this, {12, 258, 608, 260});
    tbsComponentes = Make<ui::TabSheet>(this, "tbsComponentes", nullptr);
    tbsComponentes->SetPageControl(PageControl1);
    tbsComponentes->SetCaption("Componentes do Pagamento do Frete");
    tbsPrazo = Make<ui::TabSheet>(this, "tbsPrazo", nullptr);
    tbsPrazo->SetPageControl(PageControl1);
    tbsPrazo->SetCaption("Informações do Pagamento a Prazo");
    auto grade = [&](const char* nome, ui::TabSheet* pagina, db::DataSource* fonte,
                     std::initializer_list<std::pair<const char*, const char*>> colunas) {
        auto* g = Make<ui::GridTableView>(this, nome, pagina, {4, 32, 590, 196});
        g->SetReadOnly(true);
        g->SetShowGroupByBox(false);
        g->SetDataSource(fonte);
        for (auto [campo, titulo] : colunas) g->AddColumn(campo, std::string(titulo))->SetWidth(200);
        return g;
    };
    grdComponentes = grade("grdComponentes", tbsComponentes, DS_ComponentesPagFrete,
                           {{"DESCRITIVO", "Tipo"}, {"VALOR_COMPONENTE", "Valor"}});
    grdPrazo = grade("grdPrazo", tbsPrazo, DS_InformacoesPagPrazo,
                     {{"DATA_VENCIMENTO", "Data Vencimento"}, {"VALOR_PARCELA", "Valor Parcela"}});
    auto botao = [&](const char* nome, ui::TabSheet* pagina, const char* texto, int l) {
        return Make<ui::SpeedButton>(this, nome, pagina, texto, {l, 4, 80, 24});
    };
    B_AddComp = botao("B_AddComp", tbsComponentes, "Adicionar", 4);
    B_ModComp = botao("B_ModComp", tbsComponentes, "Modificar", 88);
    B_ExcComp = botao("B_ExcComp", tbsComponentes, "Excluir", 172);
    B_AddPrazo = botao("B_AddPrazo", tbsPrazo, "Adicionar", 4);
    B_ModPrazo = botao("B_ModPrazo", tbsPrazo, "Modificar", 88);
    B_ExcPrazo = botao("B_ExcPrazo", tbsPrazo, "Excluir", 172);

    OnShow = [this](ui::Component* s) { FormShow(s); };
    OnClose = [this](ui::Component* s, ui::TCloseAction& a) { FormClose(s, a); };
    DBLK_TipoPagamento->OnCloseUp = [this](ui::Component* s) { DBLK_TipoPagamentoCloseUp(s); };
    DBLK_TipoPagamento->OnExit = [this](ui::Component* s) { DBLK_TipoPagamentoCloseUp(s); };
    DBECNPJ->OnExit = [this](ui::Component* s) { DBECNPJExit(s); };
    DBEResponsavel->OnExit = [this](ui::Component* s) { DBEResponsavelExit(s); };
    B_Entidade->OnClick = [this](ui::Component* s) { B_EntidadeClick(s); };
    B_Banco->OnClick = [this](ui::Component* s) { B_BancoClick(s); };
    DBEBanco->OnExit = [this](ui::Component* s) {
        DBEBancoExit(s);
        DadosBancariosExit(s);
    };
    for (ui::DBEdit* e : {DBEAgencia, DBEDigito}) e->OnExit = [this](ui::Component* s) { DadosBancariosExit(s); };
    DBEVALORADIANTAMENTO->OnExit = [this](ui::Component* s) { DBEVALORADIANTAMENTOExit(s); };
    B_AddComp->OnClick = [this](ui::Component* s) { B_AddCompClick(s); };
    B_ModComp->OnClick = [this](ui::Component* s) { B_ModCompClick(s); };
    B_ExcComp->OnClick = [this](ui::Component* s) { B_ExcCompClick(s); };
    B_AddPrazo->OnClick = [this](ui::Component* s) { B_AddPrazoClick(s); };
    B_ModPrazo->OnClick = [this](ui::Component* s) { B_ModPrazoClick(s); };
    B_ExcPrazo->OnClick = [this](ui::Component* s) { B_ExcPrazoClick(s); };
    grdComponentes->OnDblClick = [this](ui::Component* s) { B_ModCompClick(s); };
    grdPrazo->OnDblClick = [this](ui::Component* s) { B_ModPrazoClick(s); };
    FormCreate(this);
    FirstTabField = DBEResponsavel;
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::FormShow(ui::Component* Sender) {
    // The lists first, so the lookups find the payment's codes when they bind.
    Reabre(Q_Tipo);
    Reabre(QR_AntecipacaoParcela);
    DS_PagamentoFrete->SetDataSet(MainTable);
    PageControl1->SetActivePage(tbsComponentes);
    const db::Value id = MainTable->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")->Value();
    Q_ComponentesPagFrete->Close();
    Q_ComponentesPagFrete->ParamByName("ID_PAGAMENTO_FRETE")->SetValue(id);
    Q_ComponentesPagFrete->Open();
    Q_InformacoesPagPrazo->Close();
    Q_InformacoesPagPrazo->ParamByName("ID_ROMANEIO_PAGAMENTO_FRETE")->SetValue(id);
    Q_InformacoesPagPrazo->Open();
    if (!MainTable->FieldByName("ID_RESPONSAVEL_PAGAMENTO")->IsNull()) DBEResponsavelExit(DBEResponsavel);
    RegraTipoPagamento();
    HabilitaDadosBancarios(Vazio(MainTable, "CNPJ_EPEF"));
    HabilitaCNPJIPEF(Vazio(MainTable, "CODIGO_BANCO"));
    HabilitaBotoes();
    TF_DetailGrid5::FormShow(Sender);
}

// The stored components and instalments must add up to the contract before the dialog
// closes, whichever way it is closed.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::FormClose(ui::Component* Sender, ui::TCloseAction& Action) {
    if (MainTable && MainTable->Active()) {
        const std::string erro = ConfereFechamentoPagamentoFrete(MainTable);
        if (!erro.empty()) {
            ui::MessageDlg(erro, ui::mtError, {ui::mbOK});
            if (!MainTable->Editing()) MainTable->Edit();
            Action = ui::TCloseAction::caNone;
            return;
        }
    }
    TF_DetailGrid5::FormClose(Sender, Action);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaCNPJIPEF(bool habilita) {
    DBECNPJ->SetEnabled(habilita);
    DBECNPJ->SetColor(habilita ? ui::clWindow : ui::clBtnFace);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaDadosBancarios(bool habilita) {
    B_Banco->SetEnabled(habilita);
    for (ui::DBEdit* e : {DBEBanco, DBEAgencia, DBEDigito}) {
        e->SetEnabled(habilita);
        e->SetColor(habilita ? ui::clWindow : ui::clBtnFace);
    }
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaAntecipaAdiantamento(bool habilita) {
    DBCkB_AntecipaAdiantamento->SetEnabled(habilita);
    if (!habilita && MainTable->FieldByName("PERMITE_ANTECIPAR_ADIANTAMENTO")->AsInteger() == 1 && MainTable->Editing())
        MainTable->FieldByName("PERMITE_ANTECIPAR_ADIANTAMENTO")->SetAsInteger(0);
}

// A payment at sight has no instalments and no advance.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::RegraTipoPagamento() {
    db::Field* tipo = MainTable->FieldByName("TIPO_PAGAMENTO");
    if (!tipo->IsNull() && tipo->AsInteger() == 0 && MainTable->Editing() && !Q_InformacoesPagPrazo->IsEmpty()) {
        if (ui::MessageDlg("Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de Parcela. Se Continuar "
                           "Será Apagada.",
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes) {
            while (!Q_InformacoesPagPrazo->IsEmpty()) {
                Q_InformacoesPagPrazo->First();
                Q_InformacoesPagPrazo->Delete();
                Q_InformacoesPagPrazo->ApplyUpdates();
                Q_InformacoesPagPrazo->CommitUpdates();
            }
        } else {
            tipo->SetAsInteger(1);
        }
    }
    const bool prazo = !tipo->IsNull() && tipo->AsInteger() == 1;
    tbsPrazo->SetTabVisible(prazo);
    HabilitaEdicao(DBEVALORADIANTAMENTO, prazo);
    if (!tipo->IsNull() && tipo->AsInteger() == 0 && MainTable->Editing() &&
        Dinheiro(MainTable, "VALOR_ADIANTAMENTO") > core::Currency())
        MainTable->FieldByName("VALOR_ADIANTAMENTO")->SetAsInteger(0);
    HabilitaAntecipaAdiantamento(Dinheiro(MainTable, "VALOR_ADIANTAMENTO") > core::Currency());
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBLK_TipoPagamentoCloseUp(ui::Component*) { RegraTipoPagamento(); }

namespace {
Variant Pesquisa(const std::string& sql) {
    if (!F_PesquisaGlobal5) ui::CreateForm<TF_PesquisaGlobal5>(ui::Application, F_PesquisaGlobal5);
    return F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch);
}
}  // namespace

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_EntidadeClick(ui::Component*) {
    const Variant escolha = Pesquisa(
        "SELECT ID_ENTIDADE \"Código\", NOME \"Nome\", FANTASIA \"Nome Fantasia\" FROM KORVA_VEN.ENTIDADE ORDER BY "
        "ID_ENTIDADE");
    if (escolha.IsNull()) return;
    if (!MainTable->Editing()) MainTable->Edit();
    MainTable->FieldByName("ID_RESPONSAVEL_PAGAMENTO")->SetAsFloat(escolha.AsFloat());
    DBEResponsavelExit(DBEResponsavel);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_BancoClick(ui::Component*) {
    const Variant escolha =
        Pesquisa("SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM KORVA_FIN.BANCO ORDER BY CODIGO_BANCO");
    if (escolha.IsNull()) return;
    if (!MainTable->Editing()) MainTable->Edit();
    MainTable->FieldByName("CODIGO_BANCO")->SetAsFloat(escolha.AsFloat());
    DBEBancoExit(DBEBanco);
    DadosBancariosExit(DBEBanco);
}

// An unknown entity is cleared, but the focus may go on.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEResponsavelExit(ui::Component*) {
    db::Field* codigo = MainTable->FieldByName("ID_RESPONSAVEL_PAGAMENTO");
    if (codigo->IsNull()) return;
    // An entity without a trade name exists all the same: its name is shown.
    auto q = NovaQuery(
        {"SELECT /*PRG#4407*/ NVL(FANTASIA, NOME) FANTASIA FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID_ENTIDADE"});
    q->ParamByName("ID_ENTIDADE")->SetAsFloat(codigo->AsFloat());
    q->Open();
    if (!MainTable->Editing()) MainTable->Edit();
    if (q->IsEmpty()) {
        ui::MessageDlg("Entidade não encontrada. Por favor, verifique!", ui::mtError, {ui::mbOK});
        codigo->Clear();
        MainTable->FieldByName("FANTASIA")->Clear();
        return;
    }
    MainTable->FieldByName("FANTASIA")->SetValue(q->FieldByName("FANTASIA")->Value());
}

// An unknown bank keeps the focus; an empty one clears the name shown.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEBancoExit(ui::Component*) {
    db::Field* codigo = MainTable->FieldByName("CODIGO_BANCO");
    if (codigo->IsNull()) {
        if (!MainTable->FieldByName("NOME_BANCO")->IsNull() && MainTable->Editing())
            MainTable->FieldByName("NOME_BANCO")->Clear();
        return;
    }
    const Variant nome = BuscaValor("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", Variant(codigo->AsFloat()));
    if (!MainTable->Editing()) MainTable->Edit();
    if (nome.IsNull()) {
        ui::MessageDlg("Banco não encontrado. Por favor, verifique!", ui::mtError, {ui::mbOK});
        codigo->Clear();
        MainTable->FieldByName("NOME_BANCO")->Clear();
        core::Abort();
    }
    MainTable->FieldByName("NOME_BANCO")->SetAsString(nome.AsString());
}

// An institution by CNPJ and a bank account exclude each other.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBECNPJExit(ui::Component*) {
    if (!Vazio(MainTable, "CNPJ_EPEF") && MainTable->Editing() &&
        !(Vazio(MainTable, "CODIGO_BANCO") && Vazio(MainTable, "AGENCIA") && Vazio(MainTable, "DIGITO_AGENCIA")))
        for (const char* campo : {"CODIGO_BANCO", "NOME_BANCO", "AGENCIA", "DIGITO_AGENCIA"})
            MainTable->FieldByName(campo)->Clear();
    const bool antes = DBEBanco->Enabled();
    HabilitaDadosBancarios(Vazio(MainTable, "CNPJ_EPEF"));
    if (!antes && DBEBanco->Enabled() && DBEBanco->CanFocus()) DBEBanco->SetFocus();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DadosBancariosExit(ui::Component* Sender) {
    auto* e = static_cast<ui::DBEdit*>(Sender);
    if (!core::Trim(e->Text()).empty() && MainTable->Editing() && !Vazio(MainTable, "CNPJ_EPEF"))
        MainTable->FieldByName("CNPJ_EPEF")->Clear();
    HabilitaCNPJIPEF(Vazio(MainTable, "CODIGO_BANCO") && Vazio(MainTable, "AGENCIA") &&
                     Vazio(MainTable, "DIGITO_AGENCIA"));
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEVALORADIANTAMENTOExit(ui::Component*) {
    const bool antes = DBCkB_AntecipaAdiantamento->Enabled();
    HabilitaAntecipaAdiantamento(Dinheiro(MainTable, "VALOR_ADIANTAMENTO") > core::Currency());
    if (!antes && DBCkB_AntecipaAdiantamento->Enabled() && DBCkB_AntecipaAdiantamento->CanFocus())
        DBCkB_AntecipaAdiantamento->SetFocus();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaBotoes() {
    B_ModComp->SetEnabled(!Q_ComponentesPagFrete->IsEmpty());
    B_ExcComp->SetEnabled(!Q_ComponentesPagFrete->IsEmpty());
    B_ModPrazo->SetEnabled(!Q_InformacoesPagPrazo->IsEmpty());
    B_ExcPrazo->SetEnabled(!Q_InformacoesPagPrazo->IsEmpty());
}

// A component or instalment belongs to a stored payment: the payment is saved first
// (with its checks) and the details follow its key.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::SalvaPagamento() {
    if (MainTable->Editing()) {
        Grava();
        MainTable->Edit();
    }
    const db::Value id = MainTable->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")->Value();
    Q_ComponentesPagFrete->ParamByName("ID_PAGAMENTO_FRETE")->SetValue(id);
    Q_InformacoesPagPrazo->ParamByName("ID_ROMANEIO_PAGAMENTO_FRETE")->SetValue(id);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_AddCompClick(ui::Component*) {
    SalvaPagamento();
    ComDialogo(this, F_Faturamento_Detalhe_RomaneioCompPagFrete,
               [&](TF_Faturamento_Detalhe_RomaneioCompPagFrete& d) { d.NovoRegistro(Q_ComponentesPagFrete); });
    Reabre(Q_ComponentesPagFrete);
    HabilitaBotoes();
}
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ModCompClick(ui::Component*) {
    if (!B_ModComp->Enabled() || Q_ComponentesPagFrete->IsEmpty()) return;
    ComDialogo(this, F_Faturamento_Detalhe_RomaneioCompPagFrete,
               [&](TF_Faturamento_Detalhe_RomaneioCompPagFrete& d) { d.AlteraRegistro(Q_ComponentesPagFrete); });
    Reabre(Q_ComponentesPagFrete);
    HabilitaBotoes();
}
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ExcCompClick(ui::Component*) {
    if (!B_ExcComp->Enabled() || Q_ComponentesPagFrete->IsEmpty()) return;
    ExcluiRegistro(Q_ComponentesPagFrete);
    MainTable = static_cast<db::Query*>(DS_PagamentoFrete->DataSet());
    Reabre(Q_ComponentesPagFrete);
    HabilitaBotoes();
}
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_AddPrazoClick(ui::Component*) {
    SalvaPagamento();
    ComDialogo(this, F_Faturamento_Detalhe_RomaneioInfoPagPrazo,
               [&](TF_Faturamento_Detalhe_RomaneioInfoPagPrazo& d) { d.NovoRegistro(Q_InformacoesPagPrazo); });
    Reabre(Q_InformacoesPagPrazo);
    HabilitaBotoes();
}
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ModPrazoClick(ui::Component*) {
    if (!B_ModPrazo->Enabled() || Q_InformacoesPagPrazo->IsEmpty()) return;
    ComDialogo(this, F_Faturamento_Detalhe_RomaneioInfoPagPrazo,
               [&](TF_Faturamento_Detalhe_RomaneioInfoPagPrazo& d) { d.AlteraRegistro(Q_InformacoesPagPrazo); });
    Reabre(Q_InformacoesPagPrazo);
    HabilitaBotoes();
}
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ExcPrazoClick(ui::Component*) {
    if (!B_ExcPrazo->Enabled() || Q_InformacoesPagPrazo->IsEmpty()) return;
    ExcluiRegistro(Q_InformacoesPagPrazo);
    MainTable = static_cast<db::Query*>(DS_PagamentoFrete->DataSet());
    Reabre(Q_InformacoesPagPrazo);
    HabilitaBotoes();
}
