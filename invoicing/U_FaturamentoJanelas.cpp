// The windows of other areas the workbench hands over to. Those not part of this
// version stop the action with a clear message instead of pretending to work.
#include "invoicing/U_FaturamentoJanelas.h"

#include "invoicing/U_Faturamento.h"
#include "platform/core/Exceptions.h"

namespace janelas {

void NaoDisponivel(const std::string& classe) {
    throw core::Exception("A janela " + classe + " não está disponível nesta versão.");
}

std::string SituacaoDataFaturamento(TF_Faturamento&) {
    NaoDisponivel("TF_Faturamento (controle da data de faturamento)");
}
void AtualizaPainel(TF_Faturamento&) { NaoDisponivel("TF_Faturamento (painel de faturamento)"); }
ResultadoConsultaSefaz ConsultaClienteSefaz(double) { NaoDisponivel("TF_FaturamentoConsultaClienteSefaz"); }
bool ValidaPedidosSemConsulta() { NaoDisponivel("TF_FaturamentoConsultaClienteSefaz"); }
void ConsultaPedidos(TF_Faturamento&, double) { NaoDisponivel("TF_Faturamento_Consulta_Pedidos"); }
bool VerificaPeso(TF_Faturamento&) { NaoDisponivel("TF_VerificaPeso"); }
bool FaturamentoAntecipadoContainer(TF_Faturamento&, double&) { NaoDisponivel("TF_FaturamentoAntecipadoContainer"); }
// Nothing is generated for accounts whose boletos are not homologated, so the boleto
// window is needed only for homologated ones.
void GeraBoletos(TF_Faturamento&, double, bool, const std::function<bool()>& homologados) {
    if (!homologados()) return;
    NaoDisponivel("TF_eDocImpressaoBoleto");
}
std::string PostReclassificacao(const std::string&, const std::string&, const std::string&, const std::string&) {
    NaoDisponivel("TReclassificacao");
}

void DetalheRomaneio(TF_Faturamento&, double) { NaoDisponivel("TF_Faturamento_Detalhe"); }
void FechamentoRomaneio(TF_Faturamento&) { NaoDisponivel("TF_Faturamento_Detalhe_Romaneio"); }
void GerenciaRomaneio(TF_Faturamento&) { NaoDisponivel("TF_eDoc"); }
void AgrupaRomaneios(TF_Faturamento&) { NaoDisponivel("TF_Faturamento_Agrupar_Romaneios"); }
void MultiCTe(TF_Faturamento&, double) { NaoDisponivel("TF_MultiCTe"); }
void MonitoramentoViagens(TF_Faturamento&, int, double, bool) { NaoDisponivel("TF_IntegracaoMonitoramentoViagens"); }
void DistribuicaoMarchantPeca(TF_Faturamento&) { NaoDisponivel("TF_DistribuicaoMarchant"); }
void DistribuicaoMarchantPeso(TF_Faturamento&) { NaoDisponivel("TF_DistribuicaoMarchantPeso"); }

}  // namespace janelas
