// Stand-ins of the recipient-document package KORVA_FIS.PKG_MDE. The distribution service
// itself is not here: a download finds the XML when the distribution data (MDE_XMLNFE)
// already holds it, and a manifestation is answered as the tax authority answers an event
// sent once ("AUTORIZADA") or twice ("Duplicidade de evento").
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

using FT = db::FieldType;
using builders::Number;
using builders::Procedure;
using builders::Scalar;
using builders::Text;

namespace {

// Callers pick these binds by position, b[0] for the key and b[1] for the company, and append
// their own after them, so the order here must stay. The key goes through Text and is bound as a
// string; the company is passed on as it came.
db::Binds ChaveEmpresa(const db::Value& chave, const db::Value& empresa) {
    return {{"C", FT::String, db::ParamDir::In, db::Value(Text(chave))},
            {"E", FT::Integer, db::ParamDir::In, empresa}};
}

// pr_executar_mde(empresa, tipo_consulta, chave, manifesto, justificativa, manifesto_terc,
// xml_invalido_resolve): the forced download of a key's XML.
void ExecutarMde(db::RoutineCall& c) {
    db::Binds b = ChaveEmpresa(c.Arg(2), c.Arg(0));
    // The count looks at the key alone, whatever the company, so just b[0] is passed; the company
    // narrows the update that follows.
    const bool temXml =
        Number(Scalar(c, "SELECT COUNT(*) FROM KORVA_FIS.MDE_XMLNFE X WHERE X.CHAVE = :C", {b[0]})) > 0;
    // Both branches only update an existing row of this key and company; without one nothing is
    // written. The not-found branch leaves ARQUIVO_XML_INVALIDO as it was.
    c.engine.Execute(temXml ? "UPDATE KORVA_FIS.MDE_CONSULTARETORNO SET XML_DOWNLOAD = 'S', XML_EXPORTADO = 'S', "
                              "ARQUIVO_XML_INVALIDO = 0, WEBSERVICE_RETORNO = 'XML disponibilizado pela Sefaz' "
                              "WHERE CHAVE = :C AND CODIGO_EMPRESA = :E"
                            : "UPDATE KORVA_FIS.MDE_CONSULTARETORNO SET XML_DOWNLOAD = 'N', XML_EXPORTADO = 'N', "
                              "WEBSERVICE_RETORNO = 'Nenhum documento localizado para o Destinatario' "
                              "WHERE CHAVE = :C AND CODIGO_EMPRESA = :E",
                     b);
}

// manifesto_mde_individual(tipo, tipo_consulta, chave, empresa, justificativa): the event
// recorded with the authority's answer. A CT-e's only event is the disagreement ('X').
void ManifestoIndividual(db::RoutineCall& c) {
    const std::string tipo = Text(c.Arg(0));
    // For "CTE" the caller's type is ignored: types "A" and "B" sent for one key both become 'X',
    // and the second counts as a repeat.
    const std::string evento = Text(c.Arg(1)) == "CTE" ? "X" : tipo;
    db::Binds b = ChaveEmpresa(c.Arg(2), c.Arg(3));
    b.push_back({"EV", FT::String, db::ParamDir::In, db::Value(evento)});
    // This must run before the INSERT below, or the new row would count itself. Refused rows count
    // too: the first call finds 0 and gets 135, the second finds 1 and gets 573, the third finds 2
    // and gets 573 again.
    const bool repetido = Number(Scalar(c,
                                        "SELECT COUNT(*) FROM KORVA_NFE.HISTORICO_MANIFESTO H WHERE H.CHAVE_ACESSO = :C "
                                        "AND H.EVENTO = :EV",
                                        {b[0], b[2]})) > 0;
    const std::string retorno = repetido ? "REJEITADA|573|Rejeicao: Duplicidade de evento"
                                         : "AUTORIZADA|135|Evento registrado e vinculado a NF-e";
    b.push_back({"J", FT::String, db::ParamDir::In, db::Value(Text(c.Arg(4)))});
    b.push_back({"R", FT::String, db::ParamDir::In, db::Value(retorno)});
    b.push_back({"U", FT::String, db::ParamDir::In, db::Value(c.session.User())});
    b.push_back({"T", FT::DateTime, db::ParamDir::In, db::Value(c.session.SysDate())});
    // A refused event is recorded as well, with its refusal text. MAX without GROUP BY yields one
    // row even on an empty table, so the first id is NVL(NULL, 0) + 1 = 1.
    c.engine.Execute(
        "INSERT INTO KORVA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO, DATA_EVENTO, "
        "USUARIO, JUSTIFICATIVA, WEBSERVICE_RETORNO) "
        "SELECT NVL(MAX(ID_HISTORICO_MANIFESTO), 0) + 1, :C, :EV, :T, :U, :J, :R FROM KORVA_NFE.HISTORICO_MANIFESTO",
        b);
    // A repeat leaves the consultation row untouched; just the first event of its kind for the key
    // marks it.
    if (!repetido) {
        db::Binds k = {b[0], b[1]};
        c.engine.Execute("UPDATE KORVA_FIS.MDE_CONSULTARETORNO SET CIENCIAOPERACAO_CONFIRMADA = 'S' "
                         "WHERE CHAVE = :C AND CODIGO_EMPRESA = :E",
                         k);
    }
}

}  // namespace

void RegisterPkgMde(db::RoutineRegistry& registry) {
    // The handler reads its arguments by their position in this list: company 0 and key 2. The
    // other five are accepted but have no effect.
    registry.Register(Procedure("KORVA_FIS.PKG_MDE.PR_EXECUTAR_MDE",
                                {{"PN_COD_EMPRESA", FT::Integer},
                                 {"PV_TIPO_CONSULTA", FT::String},
                                 {"PV_CHAVE", FT::String},
                                 {"PV_MANIFESTO", FT::String},
                                 {"PV_JUSTIFICATIVA", FT::String},
                                 {"PV_MANIFESTO_TERC", FT::String},
                                 {"PV_XML_INVALIDO_RESOLVE", FT::String}},
                                ExecutarMde));
    // Here the key is again argument 2 but the company is 3, so the two handlers' indexes are not
    // interchangeable.
    registry.Register(Procedure("KORVA_FIS.PKG_MDE.MANIFESTO_MDE_INDIVIDUAL",
                                {{"PV_MANIFESTO_TIPO", FT::String},
                                 {"PV_TIPO_CONSULTA", FT::String},
                                 {"PV_CHAVE", FT::String},
                                 {"PV_CODIGO_EMPRESA", FT::Integer},
                                 {"PV_JUSTIFICATIVA", FT::String}},
                                ManifestoIndividual));
}

}  // namespace database
