#include "invoicing/run/FaturaRomaneio.h"

#include <string>
#include <utility>

#include "invoicing/run/FaturaRomaneio.sql.h"
#include "invoicing/workbench/U_FaturamentoJanelas.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

namespace {

const std::string kAspas = "\"";

double Numero(db::Field* f) { return f->IsNull() ? 0 : f->AsFloat(); }

// Quantities as the messages show them: "12,5", "10".
std::string Quantidade(double v) { return core::FloatToStr(core::DecimalValue(v)); }

TRecusa Aviso(std::string mensagem) { return {TRecusa::Tipo::Aviso, std::move(mensagem)}; }

}  // namespace

FaturaRomaneio::FaturaRomaneio(db::Database& banco, TRomaneioFaturar romaneio, TOpcoesFaturamento opcoes)
    : banco_(banco), r_(std::move(romaneio)), o_(opcoes) {}

std::unique_ptr<db::Query> FaturaRomaneio::Consulta(const std::vector<std::string>& linhas) const {
    auto q = NovaQuery(linhas);
    q->SetDatabase(&banco_);
    return q;
}

// ---- checks --------------------------------------------------------------------------------

std::optional<TRecusa> FaturaRomaneio::Recusa() const {
    // Exported quantities must be those weighed without a reader.
    auto exportados = Consulta(FaturaRomaneio_sql::Q_ItemPedidoExportacao);
    exportados->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(r_.romaneio);
    exportados->Open();
    auto pesados = Consulta(FaturaRomaneio_sql::Q_ValidaPedidoSemLeitor);
    for (exportados->First(); !exportados->Eof(); exportados->Next()) {
        std::string descricao = exportados->FieldByName("DESCRICAO_PRODUTO")->AsString();
        double exportada = Numero(exportados->FieldByName("QUANTIDADE_EXPORTADA"));
        pesados->Close();
        pesados->ParamByName("SEQUENCIAL_PEDIDO")
            ->SetAsInteger(exportados->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
        pesados->ParamByName("SEQUENCIAL_PRODUTO")
            ->SetAsInteger(exportados->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger());
        pesados->Open();
        if (pesados->IsEmpty())
            return Aviso("ATENÇÃO! Produto : " + descricao + ", não encontrato para o Faturamento!");
        double peso = Numero(pesados->FieldByName("QUANTIDADE_PESO"));
        if (core::DecimalValue(peso) != core::DecimalValue(exportada))
            return Aviso("ATENÇÃO! O produto: " + descricao + ", possui a quantidade a faturar de ( " +
                         Quantidade(peso) + " ) e a quantidade exportada de ( " + Quantidade(exportada) + " ) !");
    }

    if (o_.fechamentoFrete) {
        auto q = Consulta(FaturaRomaneio_sql::FreteSemValor);
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(r_.romaneio);
        q->Open();
        if (!q->IsEmpty() && Numero(q->FieldByName("CODIGO_MODALIDADE_FRETE")) == 0)
            return Aviso("ATENÇÃO! Valor do Frete não informado no Romaneio.");
        if (r_.modalidadeFrete == 0 && !r_.freteFechado)
            return Aviso(
                "ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o faturamento do "
                "Romaneio: " +
                std::to_string(r_.romaneio));
    }

    if (o_.distribuicaoAutomatica && (r_.marchant || (r_.distribuirC && o_.comData))) {
        auto q = Consulta(FaturaRomaneio_sql::Q_Distribuicao);
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(r_.romaneio);
        q->Open();
        if (q->IsEmpty()) return TRecusa{TRecusa::Tipo::Mensagem, "É necessário fazer a distribuição! "};
    }

    if (o_.conferePesagem) {
        if (!r_.pesagem) {
            if (r_.obrigaPesagem)
                return TRecusa{TRecusa::Tipo::Erro,
                               "Atenção! Para este romaneio é obrigatório a pesagem do caminhão. Por favor, informe a "
                               "pesagem para continuar com o faturamento!"};
        } else {
            auto q = Consulta(FaturaRomaneio_sql::PesagemSemPesoBruto);
            q->ParamByName("ID_PESAGEM")->SetAsInteger(*r_.pesagem);
            q->Open();
            if (!q->IsEmpty())
                return Aviso("ATENÇÃO! A Pesagem número " + q->FieldByName("ID_PESAGEM")->AsString() + " do dia " +
                             q->FieldByName("DATA")->AsString() + " não possui " + kAspas + "Peso Bruto" + kAspas +
                             " informado!");
        }
    }
    return std::nullopt;
}

std::optional<TRecusa> FaturaRomaneio::RecusaPedidosPendentes() const {
    auto q = Consulta(FaturaRomaneio_sql::PedidosPendentes);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(r_.romaneio);
    q->Open();
    if (Numero(q->FieldByName("COUNT_TOTAL_PEDIDOS")) == Numero(q->FieldByName("COUNT_PEDIDOS_PENDENTES")))
        return Aviso(
            "Todos os pedidos deste romaneio estão com a situação Pendente. \r\nPara faturar é necessário que haja "
            "pelo menos um pedido Aprovado.");
    return std::nullopt;
}

// ---- the write -----------------------------------------------------------------------------

TResultadoFaturamento FaturaRomaneio::Grava(const TPassosFaturamento& passos) {
    auto andamento = [&](const std::string& texto) {
        if (passos.andamento) passos.andamento(texto);
    };
    TResultadoFaturamento resultado;
    db::Transaction transacao(banco_);
    andamento("Gerando o Faturamento...");

    auto bloco = Consulta(o_.comData ? FaturaRomaneio_sql::FaturamentoComData : FaturaRomaneio_sql::FaturamentoSimples);
    bloco->ParamByName("seq_romaneio")->SetAsInteger(r_.romaneio);
    if (o_.comData) bloco->ParamByName("data")->SetAsDateTime(o_.dataFaturamento);
    bloco->ExecSQL();

    auto contas = Consulta(FaturaRomaneio_sql::Q_ContaTipoParametroCR);
    contas->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(r_.romaneio);
    contas->Open();
    if (Numero(contas->FieldByName("QUANTIDADE_CONTAS")) <= 0 && o_.linhaDigitavel && r_.quantidadeBoletos > 0) {
        andamento("Atualizando Linha Digitável...");
        andamento("Gerando Boleto para os Títulos do Romaneio " + std::to_string(r_.romaneio) + " ...");
        if (passos.boletos) passos.boletos();
        auto linha = Consulta(FaturaRomaneio_sql::LinhaDigitavel);
        linha->ParamByName("p_sequencial_romaneio")->SetAsInteger(r_.romaneio);
        linha->ParamByName("p_codigo_empresa")->SetAsInteger(r_.empresa);
        linha->ExecSQL();
    }

    auto titulos = Consulta(FaturaRomaneio_sql::Q_Atualiza_Nr_Titulo);
    titulos->ParamByName("ROMANEIO")->SetAsInteger(r_.romaneio);
    titulos->ExecSQL();

    if (o_.comData) {
        auto valida = Consulta(FaturaRomaneio_sql::Q_ValidaRomaneio);
        valida->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(r_.romaneio);
        valida->Open();
        const bool distribuirGravado = !valida->IsEmpty() && valida->FieldByName("DISTRIBUIR")->AsString() == "C";
        if (r_.marchant || r_.distribuirC || distribuirGravado) {
            if (!o_.distribuicaoAutomatica) {
                resultado.distribuido = passos.distribui ? passos.distribui() : false;
            } else {
                resultado.distribuido = true;
                auto notas = Consulta(FaturaRomaneio_sql::NotaMarchant);
                notas->ParamByName("sequencial_romaneio")->SetAsInteger(r_.romaneio);
                notas->ParamByName("data")->SetAsDateTime(o_.dataFaturamento);
                notas->ExecSQL();
                auto marchant = Consulta(FaturaRomaneio_sql::Q_Atualiza_Nr_Titulo_Marchant);
                marchant->ParamByName("ROMANEIO")->SetAsInteger(r_.romaneio);
                marchant->ExecSQL();
            }
        }
    }

    if (EmpresaGeraMDFeAutomatico()) {
        auto mdfe = Consulta(o_.comData ? FaturaRomaneio_sql::MDFeComData : FaturaRomaneio_sql::MDFeSimples);
        mdfe->ParamByName("seq_romaneio")->SetAsInteger(r_.romaneio);
        mdfe->ExecSQL();
    }

    // With the invoices, not after them: a write after the commit may find the lock taken
    // by another station and report a finished run as failed.
    LimpaEnvios(banco_, r_.romaneio);
    EnviaReclassificacao("I");
    transacao.Commit();
    return resultado;
}

void FaturaRomaneio::LimpaEnvios(db::Database& banco, std::int64_t romaneio) {
    auto q = NovaQuery(FaturaRomaneio_sql::LimpaEnviosArquivoFaturamento);
    q->SetDatabase(&banco);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    q->ExecSQL();
}

bool FaturaRomaneio::EmpresaGeraMDFeAutomatico() const {
    auto q = Consulta(FaturaRomaneio_sql::EmpresaGeraMDFe);
    q->ParamByName("codigo_empresa")->SetAsInteger(r_.empresa);
    q->Open();
    return !q->IsEmpty() && Numero(q->FieldByName("gera_mdfe_automatico")) == 1;
}

// The web hook hears of load lists whose orders carry reclassified lots; its refusal
// undoes the run.
void FaturaRomaneio::EnviaReclassificacao(const std::string& situacao) const {
    try {
        if (!RecursoIntegracaoHabilitado("BrivaltoWebhooks", "Reclassificacao")) return;
        auto q = Consulta(FaturaRomaneio_sql::RomaneioComReclassificacao);
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(r_.romaneio);
        q->Open();
        if (q->IsEmpty()) return;
        std::string resultado = janelas::PostReclassificacao(std::to_string(r_.romaneio), situacao, "N", "FAT");
        if (resultado != "OK") throw core::Exception(resultado);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Erro ao comunicar com o WebHooks \r") + e.what());
    }
}
