// Stand-ins of the manifest package KORVA_FIS.PKG_MDFE and of the box count of an order
// item (KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES). A refusal is an application error whose
// text the user reads.
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

using FT = db::FieldType;
using builders::Function;
using builders::Number;
using builders::Procedure;
using builders::Scalar;
using builders::Text;

namespace {

db::Binds Romaneio(const db::Value& r) { return builders::Chave("R", r); }

// The manifest of a load list, open ('D') until the document manager transmits it: its
// next number in the company, the issuer (the company's own carrier when the load list's
// carrier has the company issue, else that carrier) and the totals of the load list's
// invoices (a master load list counts the lists grouped under it).
void FaturarMdfeRomaneio(db::RoutineCall& c) {
    const db::Value romaneio = c.Arg(0);
    const std::string numero = Text(romaneio);
    db::Value empresa =
        Scalar(c, "SELECT CODIGO_EMPRESA FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R", Romaneio(romaneio));
    if (empresa.IsNull()) c.Raise(20001, "Romaneio " + numero + " não encontrado.");
    // A cancelled manifest leaves the load list free for a new one.
    if (Number(Scalar(c,
                      "SELECT COUNT(*) FROM KORVA_FIS.V_MDFE WHERE SEQUENCIAL_ROMANEIO = :R "
                      "AND NVL(SITUACAO_MDFE,'X') <> 'C'",
                      Romaneio(romaneio))) > 0)
        c.Raise(20001, "O romaneio " + numero + " já possui MDF-e.");
    const char* notas =
        " FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ROMANEIO RO "
        "WHERE N.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO AND N.SITUACAO IN ('G','I') "
        "AND (RO.SEQUENCIAL_ROMANEIO = :R OR RO.SEQUENCIAL_ROMANEIO_MESTRE = :R)";
    if (Number(Scalar(c, (std::string("SELECT COUNT(*)") + notas).c_str(), Romaneio(romaneio))) == 0)
        c.Raise(20001, "O romaneio " + numero + " não possui notas fiscais faturadas.");

    db::Value emitente =
        Scalar(c,
               "SELECT CASE WHEN NVL(T.GERAR_CONHECIMENTO_TRANSPORTE,0) = 0 "
               "THEN (SELECT MAX(TE.RAZAO_SOCIAL) FROM KORVA_VEN.TRANSPORTADORA TE, KORVA_FIS.EMPRESA E "
               "WHERE TE.CGC = E.CGC AND E.CODIGO_EMPRESA = R.CODIGO_EMPRESA) "
               "ELSE T.RAZAO_SOCIAL END "
               "FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.TRANSPORTADORA T "
               "WHERE T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
               "AND R.SEQUENCIAL_ROMANEIO = :R",
               Romaneio(romaneio));
    db::Binds b = Romaneio(romaneio);
    b.push_back({"E", FT::Float, db::ParamDir::In, empresa});
    b.push_back({"EMITENTE", FT::String, db::ParamDir::In, emitente});
    b.push_back({"T", FT::DateTime, db::ParamDir::In, db::Value(c.session.SysDate())});
    c.engine.Execute(
        std::string("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_EMPRESA, "
                    "DATA_EMISSAO, NUMERO_MDFE, SERIE, MODELO_CODIGO_DOCUMENTO, FORMA_EMISSAO, "
                    "EMITENTE_RAZAO_SOCIAL, TOTAL_VALOR_MERCADORIA_TRANSP, TOTAL_PESO_BRUTO_CARGA, "
                    "SITUACAO_FECHAMENTO) "
                    "SELECT KORVA_FIS.SQ_MDFE.NEXTVAL, :R, 'D', :E, :T, "
                    "(SELECT NVL(MAX(M.NUMERO_MDFE),0) + 1 FROM KORVA_FIS.MDFE M WHERE M.CODIGO_EMPRESA = :E), "
                    "'1', '58', 1, :EMITENTE, NVL(SUM(N.VALOR_TOTAL),0), NVL(SUM(N.PESO_BRUTO),0), 'A'") +
            notas,
        b);
}


}  // namespace

void RegisterPkgMdfe(db::RoutineRegistry& registry) {
    registry.Register(
        Procedure("KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO",
                  {{"P_SEQUENCIAL_ROMANEIO", FT::Integer}, {"P_TIPO", FT::Float, db::ParamDir::In, db::Value(1)}},
                  FaturarMdfeRomaneio));
    // The texts of a manifest's codes, each one query (DECODE) so a server engine runs it
    // per row as the embedded one does; null for a code they do not know.
    registry.Register(builders::QueryFunction(
        "KORVA_FIS.PKG_MDFE.DESCRICAO_SITUACAO", FT::String, {{"P_SITUACAO", FT::String}},
        "SELECT DECODE(:P_SITUACAO, 'D', 'Em Digitação', 'P', 'Em Processamento', 'A', 'Autorizada', "
        "'G', 'Denegada', 'C', 'Cancelada', 'E', 'Encerrada') FROM DUAL"));
    registry.Register(builders::QueryFunction(
        "KORVA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO", FT::String, {{"P_FORMA_EMISSAO", FT::Float}},
        "SELECT DECODE(TO_CHAR(TRUNC(:P_FORMA_EMISSAO)), '1', 'Normal', '2', 'Contingência') FROM DUAL"));
    registry.Register(builders::QueryFunction(
        "KORVA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE", FT::String, {{"P_TIPO_EMITENTE", FT::Float}},
        "SELECT DECODE(TO_CHAR(TRUNC(:P_TIPO_EMITENTE)), '1', 'Prestador de Serviço de Transporte', "
        "'2', 'Transportador de Carga Própria', '3', 'Prestador de Serviço com CT-e Globalizado') FROM DUAL"));
    // The boxes weighed for an order item, as printed on a delivery order; null without any.
    registry.Register(builders::QueryFunction(
        "KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES", FT::String,
        {{"P_SEQUENCIAL_ITEM_PEDIDO", FT::Integer}, {"P_CODIGO_MATERIAL", FT::Integer}},
        "SELECT DECODE(COUNT(*), 0, NULL, COUNT(*) || ' CX') FROM KORVA_VEN.ITEM_PEDIDO_LOTE "
        "WHERE SEQUENCIAL_ITEM_PEDIDO = :P_SEQUENCIAL_ITEM_PEDIDO"));
}

}  // namespace database
