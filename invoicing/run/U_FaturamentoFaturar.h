#pragma once
// TFaturamentoFaturar: the workbench's invoice run, a controller the workbench
// (TF_Faturamento) builds with its context: "&Faturar" with its checks, the run itself
// (FaturaRomaneio checks and writes; this shows the refusals, the weighing and the
// confirmation), advance invoicing, the ICMS-ST check, the order-export files and the
// boleto step. Its statements are U_FaturamentoFaturar.sql.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "invoicing/run/FaturaRomaneio.h"
#include "invoicing/workbench/U_FaturamentoRomaneios.h"
#include "platform/core/DateTime.h"
#include "platform/db/Query.h"
#include "platform/ui/StdCtrls.h"

class TFaturamentoPesagem;

// What the workbench hands the run: its load list, its settings and the windows it
// opens, as values and callbacks.
struct TContextoFaturar {
    ui::Component* dono = nullptr;   // owns the run's queries
    db::Query* romaneios = nullptr;  // the workbench's load lists (Q_Romaneio)
    // How many load lists the grid shows ticked, and the ticked rows in grid order.
    std::function<int()> quantidadeMarcados;
    std::function<std::vector<TFaturamentoRomaneios::LinhaMarcada>()> marcados;
    // The company's invoicing parameters; a company without a row reads 0 and "".
    std::function<int(const char* campo)> parametroInt;
    std::function<std::string(const char* campo)> parametroStr;
    std::function<std::int64_t()> empresa;  // the company chosen (0: every company)
    // The billing-date control: whether it is on, the date chosen (its day) and the
    // chosen date's state (the dashboard's query).
    std::function<bool()> controleData;
    std::function<core::TDateTime()> dataFaturamento;
    db::Query* situacaoData = nullptr;
    std::function<void()> atualizaPainel;
    // The list read again on a load list; the re-query timer let run or held.
    std::function<void(std::int64_t romaneio)> reabreRomaneios;
    std::function<void(bool)> reconsulta;
    ui::Label* mensagem = nullptr;             // the run's progress line
    TFaturamentoPesagem* pesagem = nullptr;    // the weighing step
    // The windows of the run: the order query of a load list (whose own "&Faturar" runs
    // the run), the advance invoice (true on OK, with the invoice chosen), the boletos of
    // the invoices in key lists 7 and 9, the outgoing note for a distribution by hand, and
    // the workbench told that the run distributed.
    std::function<void(std::int64_t romaneio)> consultaPedidos;
    std::function<bool(std::int64_t romaneio, std::int64_t& notaAntecipada)> faturamentoAntecipado;
    std::function<void(std::int64_t empresa, bool somenteLinhaDigitavel, const std::function<bool()>& homologados)>
        geraBoletos;
    std::function<void()> geraNotaSaida;
    std::function<void(bool)> distribuido;
};

class TFaturamentoFaturar {
public:
    TFaturamentoFaturar() = default;
    TFaturamentoFaturar(const TFaturamentoFaturar&) = delete;
    TFaturamentoFaturar& operator=(const TFaturamentoFaturar&) = delete;

    // Makes the run's queries, owned by the context's `dono` under their names.
    void Cria(TContextoFaturar contexto);

    // "&Faturar" on the ticked load list: its checks, then the run, the advance
    // invoicing or the order query as the installation invoices.
    void Fatura();
    // The run of `romaneio`, the row the list stands on: FaturaRomaneio checks and writes,
    // this shows the refusals, the weighing and the confirmation.
    void Faturar(std::int64_t romaneio);

    // The invoice run's boletos and audit log.
    db::Query *Q_Notas = nullptr, *Q_Documentos_Financeiros = nullptr, *Q_Log_Korva = nullptr;

private:
    void FaturamentoAntecipado(std::int64_t romaneio);
    int UtilizaICMSSTRet(std::int64_t ARomaneio);
    bool VerificaICMSRetido(std::int64_t ASequencial);
    bool ExisteQtdSuficiente(double AQtd, std::int64_t AMaterial, std::int64_t AEmpresa);
    std::int64_t RetornaMaterial(std::int64_t ASequencial);
    bool GeraLogKorva(std::int64_t sequencial);
    void GeraArquivosExportacaoPedido(std::int64_t romaneio);
    void LimpaEnviosArquivoFaturamento(std::int64_t romaneio);
    void GeraBoletosRomaneio(bool somenteLinhaDigitavel, std::int64_t romaneio);
    bool BoletosHomologados();
    TRomaneioFaturar RomaneioFaturar(std::int64_t romaneio);
    std::string DiretorioTemporarioWindows();
    bool RamoFaturaComData(std::int64_t empresaRomaneio);
    void VerificaDataFaturamento();

    TContextoFaturar contexto_;
};
