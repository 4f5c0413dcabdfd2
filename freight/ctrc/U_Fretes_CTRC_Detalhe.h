#pragma once
// TF_Fretes_CTRC_Detalhe ("Detalhes Fretes"): one freight bill of the list's data set: its
// number and series, parties, vehicle, values with ICMS and CFOP, remarks, goods and the
// notes it carries; the save checks before the list's data set posts.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "freight/ctrc/FreteCtrc.h"
#include "freight/ctrc/U_Fretes_CTRC_Detalhe.form.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_Fretes_CTRC;
class TF_Frete_CTRC_Nota;

class TF_Fretes_CTRC_Detalhe : public TF_DetailGrid2, public TF_Fretes_CTRC_Detalhe_Componentes {
    friend struct TF_Fretes_CTRC_Detalhe_Componentes;

public:
    TF_Fretes_CTRC_Detalhe(ui::Component* AOwner, TF_Fretes_CTRC* lista);
    const char* ClassName() const override { return "TF_Fretes_CTRC_Detalhe"; }
    static TF_Fretes_CTRC_Detalhe* Exemplo(ui::Component* AOwner);

    // Working values.
    double Valor_Frete = 0;
    std::int64_t v_old_id_preco_frete = 0;
    std::int64_t v_old_natureza_carga = 0, v_new_natureza_carga = 0;
    bool InicForm = true;

    void Frete_Natureza_Operacao(int QuemPaga, const std::string& UF_Remetente, const std::string& UF_Destinatario);
    void Calcula_Total();
    void HabilitaBotoesVeiculo(bool habilita);

    void Grava() override;

    void FormShow(ui::Component* Sender);
    void FormKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void edEmissaoExit(ui::Component* Sender);
    void edRemetenteExit(ui::Component* Sender);
    void edDestinatarioExit(ui::Component* Sender);
    void edConsignatarioExit(ui::Component* Sender);
    // The "Pr. Rural" boxes: the property's code shows while its box is ticked, and unticking
    // clears it; the property search of the side pressed and the properties' leave actions.
    void RuralClick(ui::Component* Sender);
    void EscolhePropriedade(ui::Component* Sender);
    void edPropRemetenteExit(ui::Component* Sender);
    void edPropDestinatarioExit(ui::Component* Sender);
    // The ICMS situation left: the reduction rate is typed only for a situation that reduces the base.
    void edSitTribExit(ui::Component* Sender);
    void edVeiculoExit(ui::Component* Sender);
    void edPrecoEnter(ui::Component* Sender);
    void edPrecoExit(ui::Component* Sender);
    void edValorFreteEnter(ui::Component* Sender);
    void ValorExit(ui::Component* Sender);
    void TotalEnter(ui::Component* Sender);
    void edAliquotaExit(ui::Component* Sender);
    void edNaturezaExit(ui::Component* Sender);
    void CidadeExit(ui::Component* Sender);
    void edMotoristaExit(ui::Component* Sender);
    void edTransportadoraExit(ui::Component* Sender);
    void edUFPlacaExit(ui::Component* Sender);
    // The search buttons beside the parties, the vehicle with its plate's state and city, the
    // carrier, the driver, the cities and the trip; F3 in their fields (the trip's but) opens
    // the same search.
    void PesquisaClick(ui::Component* Sender);
    void CampoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void edObservacaoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_obs_padraoClick(ui::Component* Sender);
    void b_obs_conservacaoClick(ui::Component* Sender);
    void b_nota_incluiClick(ui::Component* Sender);
    void b_nota_alteraClick(ui::Component* Sender);
    void b_nota_excluiClick(ui::Component* Sender);

    // Why the bill may not be saved (empty: it may), with the page and field to show;
    // `desistiu` when the clerk answered No to one of the save's questions.
    struct TRecusa {
        std::string mensagem;
        ui::TabSheet* pagina = nullptr;
        ui::Control* campo = nullptr;
        bool desistiu = false;
    };
    // `confirma` asks the trip and Sintegra questions (Yes: true); by default a Yes/No dialog.
    using TConfirma = std::function<bool(const std::string&)>;
    TRecusa ConfereGravacao(const TConfirma& confirma = {});

private:
    TF_Fretes_CTRC* lista_;
    TF_Frete_CTRC_Nota* nota_ = nullptr;
    db::DataSet* Frete() const;
    double Num(const char* campo) const;
    std::int64_t Chave(const char* campo) const;
    // A code the clerk typed, read whole; text that is no whole number is 0.
    std::int64_t Codigo(const char* campo) const;
    void MostraNome(const std::vector<std::string>& sql, const char* parametro, const char* chave, const char* coluna,
                    const char* destino);
    std::string Txt(const char* campo) const;
    void AbreNotas();
    void LigaNumeracao();
};

extern TF_Fretes_CTRC_Detalhe* F_Fretes_CTRC_Detalhe;
