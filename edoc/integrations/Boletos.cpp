#include "edoc/integrations/Boletos.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalBoleto.h"

namespace edoc::integracoes {

namespace {

class Indisponivel : public ServicoBoletos {
public:
    bool GerenciarGeracaoBoleto(int, OperacaoBoleto, bool, bool) override { Falha("A geração de boletos"); }
    void IncluirBoletos(const std::vector<double>&, const Log&) override { Falha("O registro de boletos"); }
    void ConsultarSalvarBoletos(const std::vector<double>&) override { Falha("O registro de boletos"); }
    void ImprimirBoletosLote(const std::vector<double>&) override { Falha("O registro de boletos"); }

private:
    [[noreturn]] static void Falha(const std::string& o_que) {
        throw core::Exception(o_que + " não está disponível nesta instalação.");
    }
};

void Exec(db::Database& banco, const std::string& sql, const char* nome = nullptr, double valor = 0) {
    db::Query q(&banco);
    q.SQL().Add(sql);
    if (nome) q.ParamByName(nome)->SetAsFloat(valor);
    q.ExecSQL();
}

void EsvaziaChave(db::Database& banco, int chave) {
    Exec(banco, "DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = " + std::to_string(chave));
}

void InsereChave(db::Database& banco, int chave, double numero) {
    Exec(banco, "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (" + std::to_string(chave) + ", :NUMERO)",
         "NUMERO", numero);
}

std::vector<double> Coluna(db::Query& q) {
    std::vector<double> v;
    for (q.Open(); !q.Eof(); q.Next()) v.push_back(q.Fields(0)->AsFloat());
    return v;
}

}  // namespace

bool BoletosContasHomologadas(db::Database& banco) {
    db::Query q(&banco);
    q.SQL().Add(
        "SELECT G.ID_ESPECIE_COBRANCA, G.CONTA, G.SUPPLIER_CODIGO_AUTORIZACAO, C.NUMERO_CONTA || '-' || C.DIGITO CONTA_TEXTO"
        "  FROM (SELECT T.ID_ESPECIE_COBRANCA,"
        "               NVL(T.SEQ_CONTA_CORRESPONDENTE, NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)) CONTA,"
        "               T.SUPPLIER_CODIGO_AUTORIZACAO"
        "          FROM KORVA_FIN.TITULO_RECEBER T"
        "          JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
        "          JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA"
        "          LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"
        "         WHERE N.ID_NOTA_FISCAL IN (SELECT CI.NUMERO FROM KORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 7)"
        "         GROUP BY T.ID_ESPECIE_COBRANCA,"
        "               NVL(T.SEQ_CONTA_CORRESPONDENTE, NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)),"
        "               T.SUPPLIER_CODIGO_AUTORIZACAO) G"
        "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = G.CONTA");
    for (q.Open(); !q.Eof(); q.Next()) {
        if (!q.FieldByName("SUPPLIER_CODIGO_AUTORIZACAO")->AsString().empty()) continue;
        if (!BoletoHomologado(q.FieldByName("CONTA_TEXTO")->AsString(), true,
                              q.FieldByName("ID_ESPECIE_COBRANCA")->AsFloat(), q.FieldByName("CONTA")->AsFloat()))
            return false;
    }
    return true;
}

namespace {

// Key list 9: the invoices of the authorised notes (key list 7) whose collection is not
// by cheque or card ('CA' species of the order).
int InvoicesParaBoleto(db::Database& banco) {
    db::Query q(&banco);
    q.SQL().Add(
        "SELECT N.SEQUENCIAL_NOTA_SAIDA,"
        "       CASE WHEN E.TIPO = 'CA' THEN 'S' ELSE 'N' END DUPLICATA"
        "  FROM KORVA_MAT.NOTA_SAIDA N"
        "  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
        "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"
        " WHERE N.ID_NOTA_FISCAL IN (SELECT CI.NUMERO FROM KORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 7)"
        " ORDER BY N.SEQUENCIAL_NOTA_SAIDA DESC");
    std::vector<double> notas;
    for (q.Open(); !q.Eof(); q.Next())
        if (q.FieldByName("DUPLICATA")->AsString() != "S") notas.push_back(q.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
    for (double n : notas) InsereChave(banco, 9, n);
    return static_cast<int>(notas.size());
}

int EmpresaDasNotas(const std::vector<NotaSelecionada>& notas) {
    return notas.empty() ? 0 : notas.back().codigoEmpresa;
}

// A failure leaves the title without a number; the inclusion reports it.
void GerarNossoNumero(db::Database& banco, double titulo) {
    try {
        db::Transaction t(banco);
        db::Query q(&banco);
        q.SQL().Add("BEGIN KORVA_FIN.pkg_titulo_receber.geranossonumero(:TITULO); END;");
        q.ParamByName("TITULO")->SetAsFloat(titulo);
        q.ExecSQL();
        t.Commit();
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
    }
}

}  // namespace

std::unique_ptr<ServicoBoletos> ServicoBoletosIndisponivel() { return std::make_unique<Indisponivel>(); }

void ServicoBoletos::VisualizarDuplicatas(int) {
    throw core::Exception("A impressão de duplicatas não está disponível nesta instalação.");
}

std::vector<double> TitulosParaRegistrar(db::Database& banco, const std::vector<NotaSelecionada>& notas,
                                         const std::vector<double>& romaneios) {
    // The invoices go through key list 9, filled afresh for every run.
    EsvaziaChave(banco, 9);
    if (!romaneios.empty()) {
        EsvaziaChave(banco, 13);
        for (double r : romaneios) InsereChave(banco, 13, r);
        Exec(banco,
             "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) SELECT DISTINCT 9, N.SEQUENCIAL_NOTA_SAIDA"
             "  FROM KORVA_MAT.NOTA_SAIDA N LEFT JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO"
             " WHERE N.SEQUENCIAL_ROMANEIO IN (SELECT CI.NUMERO FROM KORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 13)"
             "    OR R.SEQUENCIAL_ROMANEIO_MESTRE IN (SELECT CI.NUMERO FROM KORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 13)");
    } else {
        for (const NotaSelecionada& n : notas)
            Exec(banco,
                 "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 9, SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA"
                 " WHERE ID_NOTA_FISCAL = :ID",
                 "ID", n.idNotaFiscal);
    }
    db::Query q(&banco);
    q.SQL().Add(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TITULO_RECEBER T"
        "  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
        "  JOIN KORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
        " WHERE E.TIPO = 'CO' AND T.DATA_BAIXA IS NULL"
        "   AND RT.SEQUENCIAL_NOTA_SAIDA IN (SELECT CI.NUMERO FROM KORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 9)"
        " ORDER BY RT.SEQUENCIAL_NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER");
    std::vector<double> titulos = Coluna(q);
    EsvaziaChave(banco, 9);
    EsvaziaChave(banco, 13);
    return titulos;
}

std::string TipoRemessaConta(db::Database& banco, const std::vector<double>& titulos) {
    if (titulos.empty()) return "SM";
    db::Query q(&banco);
    q.SQL().Add(
        "SELECT C.TIPO_REMESSA FROM KORVA_FIN.TITULO_RECEBER T"
        "  LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"
        "  JOIN KORVA_FIN.CONTA_CORRENTE C"
        "    ON C.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO");
    q.ParamByName("TITULO")->SetAsFloat(titulos.front());
    q.Open();
    const std::string tipo = q.Eof() ? std::string() : q.Fields(0)->AsString();
    return tipo.empty() ? "SM" : tipo;
}

void IncluirBoletosPlugBoleto(db::Database& banco, const std::vector<double>& titulos, ServicoBoletos& servico,
                              const Log& log) {
    if (titulos.empty()) return;
    db::Query primeiro(&banco);
    primeiro.SQL().Add("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T");
    primeiro.ParamByName("T")->SetAsFloat(titulos.front());
    primeiro.Open();
    const std::string numero = primeiro.Eof() ? std::string() : primeiro.Fields(0)->AsString();
    // The first title without its bank number makes every title of the run get one.
    if (numero.empty() || numero == ".")
        for (double t : titulos) GerarNossoNumero(banco, t);
    log("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...", ui::clBlack);
    try {
        servico.IncluirBoletos(titulos, log);
        servico.ConsultarSalvarBoletos(titulos);
        servico.ImprimirBoletosLote(titulos);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        log(e.what(), ui::clRed);
    }
}

void GerarBoletosNotas(db::Database& banco, const std::vector<NotaSelecionada>& notas, OperacaoBoleto operacao,
                       ServicoBoletos& servico, const Log& log) {
    try {
        EsvaziaChave(banco, 7);
        // Key list 9 starts empty: what an earlier run left there is not this run's.
        EsvaziaChave(banco, 9);
        for (const NotaSelecionada& n : notas)
            if (!n.situacao.empty() && n.situacao[0] == 'A') InsereChave(banco, 7, n.idNotaFiscal);
        const int invoices = InvoicesParaBoleto(banco);
        db::Query titulos(&banco);
        titulos.SQL().Add(
            "SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT"
            " WHERE RT.SEQUENCIAL_NOTA_SAIDA IN (SELECT CI.NUMERO FROM KORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 9)"
            " ORDER BY RT.SEQUENCIAL_NOTA_SAIDA, RT.SEQUENCIAL_TITULO_RECEBER");
        const std::string tipo = TipoRemessaConta(banco, Coluna(titulos));
        if (tipo == "SM" && invoices > 0) {
            log("", ui::clBlack);
            if (BoletosContasHomologadas(banco)) {
                log("Iniciando geração e envio dos Boletos...", ui::clBlack);
                if (servico.GerenciarGeracaoBoleto(EmpresaDasNotas(notas), operacao, true, false))
                    log("Geração dos Boletos Concluída...", ui::clGreen);
                else
                    log("Falha no Envio dos Boletos!", ui::clRed);
            }
        }
    } catch (const core::EAbort&) {
        EsvaziaChave(banco, 7);
        EsvaziaChave(banco, 9);
        throw;
    } catch (const std::exception& e) {
        log(e.what(), ui::clRed);
    }
    EsvaziaChave(banco, 7);
    EsvaziaChave(banco, 9);
}

void TratarBoletosEnvio(db::Database& banco, const std::vector<NotaSelecionada>& notas,
                        const std::vector<double>& romaneios, ServicoBoletos& servico, const Log& log) {
    const std::string tipo = TipoRemessaConta(banco, TitulosParaRegistrar(banco, notas, romaneios));
    if (tipo == "PM" || tipo == "PA") {
        IncluirBoletosPlugBoleto(banco, TitulosParaRegistrar(banco, notas, romaneios), servico, log);
        return;
    }
    if (tipo != "SM") return;
    const bool reenvio = !notas.empty() && !notas.front().linhaDigitavel.empty();
    GerarBoletosNotas(banco, notas, reenvio ? OperacaoBoleto::Reenviar : OperacaoBoleto::Enviar, servico, log);
}

}  // namespace edoc::integracoes
