#pragma once
// The windows of other areas that the invoice run and the hand-offs open, each behind
// one function: what the workbench passes and what it reads back. A window that is not
// part of this version (the closing and distribution windows) raises "não está
// disponível nesta versão" naming it.
#include <cstdint>
#include <functional>
#include <string>

#include "invoicing/run/U_FaturamentoAntecipadoContainer.h"

class TF_Faturamento;

namespace janelas {

// "A janela <classe> não está disponível nesta versão."
[[noreturn]] void NaoDisponivel(const std::string& classe);

struct ResultadoConsultaSefaz {
    bool bloqueado = false;
    std::string sMsg;
    double qtdeNaoConsultado = 0;
};
ResultadoConsultaSefaz ConsultaClienteSefaz(std::int64_t romaneio);
bool ValidaPedidosSemConsulta();

// The order-query dialog on the load list (its own "&Faturar" runs the invoice run).
void ConsultaPedidos(TF_Faturamento& f, std::int64_t romaneio);
// The advance-invoicing window on the load list: true on OK, with the advance invoice chosen.
bool FaturamentoAntecipadoContainer(TF_Faturamento& f, std::int64_t romaneio, std::int64_t& notaAntecipada);
// What that window is handed: the load list and the workbench's company.
TContextoFaturamentoAntecipado ContextoFaturamentoAntecipado(TF_Faturamento& f, std::int64_t romaneio);
// The boleto generation of the invoices in key lists 7 and 9 (only the typed lines).
void GeraBoletos(TF_Faturamento& f, int empresa, bool somenteLinhaDigitavel,
                 const std::function<bool()>& homologados);
// The reclassification web hook: "OK" or the error text.
std::string PostReclassificacao(const std::string& id, const std::string& operacao, const std::string& jsonRetorno,
                                const std::string& tipo);

// Hand-offs.
void DetalheRomaneio(TF_Faturamento& f, std::int64_t romaneio);
void FechamentoRomaneio(TF_Faturamento& f);
// The document manager on the load lists of key list 14; under the billing-date control
// it checks their NF-e against that date and company.
void GerenciaRomaneio(TF_Faturamento& f, bool controleData, const std::string& dataFaturamento, int empresa);
void AgrupaRomaneios(TF_Faturamento& f);
void MultiCTe(TF_Faturamento& f, std::int64_t romaneio);
void MonitoramentoViagens(TF_Faturamento& f, int empresa, std::int64_t romaneio, bool layoutX);
void DistribuicaoMarchantPeca(TF_Faturamento& f);
void DistribuicaoMarchantPeso(TF_Faturamento& f);

}  // namespace janelas
