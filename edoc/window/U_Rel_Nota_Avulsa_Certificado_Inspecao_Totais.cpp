// The closing blocks of five certificate and guide forms, which their layouts call at the
// foot of every full page and once at the end: totals, what was typed into the window, the
// shipper and consignee, the inspection number and the date, at fixed places on the form.
// The company's city and name come from the note's context, not from the document manager.
#include <string>

#include "edoc/window/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace {

// What every block prints, read once per call.
struct Valores {
    bool m = false;  // the installation invoices by "METODO_C"
    bool d = false;  // the company's data are printed
    std::string notas, serie, peso, quantidade, temperatura, origem, consignatario, destino, transporte, horaLacre,
        lacre, vias, local, dia, mes, ano;
};

// Holds a reference to the window, so an instance must not outlive the block that creates it. The
// blocks address the form by absolute row and column, so a changed number moves one item and
// leaves the rest where they are.
class Bloco {
public:
    explicit Bloco(TF_Rel_Nota_Avulsa_Certificado_Inspecao& w) : w_(w) {}
    // Condensed type, as every item but the place and the date.
    void Imp(int linha, int coluna, const std::string& texto) { w_.RDprint1.ImpF(linha, coluna, texto, print::comp17); }
    void Normal(int linha, int coluna, const std::string& texto) {
        w_.RDprint1.ImpF(linha, coluna, texto, print::normal);
    }
    // Reads the row on which the report query stands at the moment of the call. The calling layout
    // decides that row, so moving Q_Relatorio before the call changes what the footer prints.
    std::string Campo(const char* nome) const { return w_.Q_Relatorio->FieldByName(nome)->AsString(); }

private:
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& w_;
};

// A closed or empty query and a null column all answer false, so the company's data reach the form
// with an explicit 1 and in no other case.
bool ImprimeDadosEmpresa(TF_Rel_Nota_Avulsa_Certificado_Inspecao& w) {
    db::Query& q = *w.Q_Verifica_Imprime_Dados;
    if (!q.Active() || q.IsEmpty()) return false;
    db::Field* f = q.FieldByName("IMPRIME_DADOS_CERTIFICADO");
    return !f->IsNull() && f->AsInteger() == 1;
}

// Gathers and formats the values in one place, so the blocks are left with positions and a few
// choices of their own. The date is the caller's. The totals are taken from the window as they
// stand, so a layout has to finish adding to Total_Peso and Total_Quantidade before it calls a
// block.
Valores Le(TF_Rel_Nota_Avulsa_Certificado_Inspecao& w, core::TDateTime data) {
    Valores v;
    const Variant metodo = LeConfiguracao("calculo_faturamento");
    // A missing setting leaves m false, and surrounding blanks are removed before the comparison,
    // so " METODO_C " still counts.
    v.m = !metodo.IsNull() && core::Trim(metodo.AsString()) == "METODO_C";
    v.d = ImprimeDadosEmpresa(w);
    Bloco b(w);
    v.notas = b.Campo("NOTAS");
    v.serie = w.edSerie->Text();
    v.peso = AlinhaDireita(core::FormatFloat(",0.000", w.Total_Peso), 15);
    v.quantidade = AlinhaDireita(core::FormatFloat(",0.00", w.Total_Quantidade), 10);
    v.temperatura = w.edGrau1->Text() + " " + w.edGrau2->Text();
    v.origem = b.Campo("ESTABELECIMENTO_ORIGEM") + "- S.I.F " + w.EdtSif->Text();
    // ImprimeDiversos replaces both names with the fixed word. Without it the two have different
    // sources: the consignee is the text kept in Consignatario_Ini, while the destination is a
    // column of the current report row.
    v.consignatario = w.ImprimeDiversos ? "DIVERSOS" : w.Consignatario_Ini;
    v.destino = w.ImprimeDiversos ? "DIVERSOS" : b.Campo("DESTINO");
    v.transporte = v.d ? "Rodoviário - " + w.edMeioTransporte->Text() : w.edMeioTransporte->Text();
    v.horaLacre = core::FormatDateTime(core::Settings().LongTimeFormat, w.edHoraLacre->Time());
    v.lacre = w.edNumeroLacre->Text();
    // Pads to two digits: 3 prints as "03" and 12 as "12".
    v.vias = core::FormatFloat("00", w.edVias->Value());
    v.local = AlinhaDireita(b.Campo("CIDADE"), 24) + ",";
    // Day, month and year stay separate texts because the form has a place for each. The fifth of
    // March gives "05" for the day and NomeMes(3) for the month.
    v.dia = core::FormatDateTime("dd", data);
    v.mes = NomeMes(core::MonthOf(data));
    v.ano = core::FormatDateTime("yyyy", data);
    return v;
}

}  // namespace

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitario() {
    const Valores v = Le(*this, core::Date());
    Bloco b(*this);
    // Chooses between two sets of columns for the same items. The note numbers, for example, start
    // at column 24 when m is set and at column 32 otherwise, so a moved item usually has two
    // numbers to keep in step.
    const bool m = v.m;
    b.Imp(23, m ? 24 : 32, v.notas);
    b.Imp(23, m ? 44 : 60, v.serie);
    b.Imp(23, m ? 66 : 76, v.peso);
    b.Imp(23, m ? 87 : 97, v.quantidade);
    b.Imp(23, m ? 103 : 113, v.temperatura);
    if (m) {
        b.Imp(26, 31, b.Campo("PONTO_EMBARQUE"));
        b.Imp(26, 95, b.Campo("REMETENTE"));
        b.Imp(28, 97, b.Campo("EMBARCADOR"));
    }
    if (v.d) {
        b.Imp(26, 37, contexto_.cidade);
        b.Imp(26, 103, contexto_.nomeEmpresa);
    }
    b.Imp(27, m ? 25 : 33, "ZENTARA");
    // The fixed word and the consignee's name have different places, so the name is printed from
    // Consignatario_Ini here instead of from v.consignatario. With m the word goes to column 89
    // and the name to column 99 of row 27; without m the name also moves up to row 26.
    if (ImprimeDiversos)
        b.Imp(27, m ? 89 : 103, "DIVERSOS");
    else
        b.Imp(m ? 27 : 26, m ? 99 : 95, Consignatario_Ini);
    if (v.d) {
        b.Imp(28, 47, "S.I.F. 5163");
        b.Imp(28, 103, contexto_.nomeEmpresa);
        b.Imp(29, 39, v.transporte);
    } else {
        b.Imp(29, m ? 28 : 35, v.transporte);
    }
    // v.destino already holds "DIVERSOS" when that applies, so just the column is chosen here: 92
    // for a real destination under m, 96 in the other cases.
    if (m && !ImprimeDiversos)
        b.Imp(29, 92, v.destino);
    else
        b.Imp(29, 96, v.destino);
    b.Imp(30, m ? 38 : 47, v.horaLacre);
    b.Imp(30, m ? 89 : 100, v.lacre);
    b.Imp(31, m ? 79 : 87, v.vias);
    b.Normal(34, m ? 87 : 94, v.dia);
    b.Normal(34, m ? 97 : 106, v.mes);
    b.Normal(34, m ? 122 : 135, v.ano);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoZentara() {
    const Valores v = Le(*this, core::Date());
    Bloco b(*this);
    // In this block m changes rows as well as columns: from the shipper line down most items sit
    // two rows higher, the date for example on row 32 instead of 34.
    const bool m = v.m;
    b.Imp(23, m ? 25 : 32, v.notas);
    b.Imp(23, m ? 55 : 60, v.serie);
    b.Imp(23, m ? 71 : 76, v.peso);
    b.Imp(23, m ? 92 : 97, v.quantidade);
    b.Imp(23, m ? 107 : 113, v.temperatura);
    if (m) {
        b.Imp(24, 31, b.Campo("PONTO_EMBARQUE"));
        b.Imp(24, 95, b.Campo("REMETENTE"));
        b.Imp(26, 97, b.Campo("EMBARCADOR"));
        b.Imp(26, 41, v.origem);
    }
    if (v.d) {
        b.Imp(26, 37, contexto_.cidade);
        b.Imp(26, 103, contexto_.nomeEmpresa);
    }
    b.Imp(m ? 25 : 27, m ? 28 : 33, "ZENTARA");
    b.Imp(m ? 25 : 27, m ? 98 : 103, v.consignatario);
    if (v.d) {
        b.Imp(28, 47, "S.I.F. 5163");
        b.Imp(28, 103, contexto_.nomeEmpresa);
        b.Imp(29, 39, v.transporte);
    } else {
        b.Imp(m ? 27 : 28, m ? 30 : 35, v.transporte);
    }
    // Row and column change together: 27 and 92 under m or for "DIVERSOS", 29 and 96 for a real
    // destination without m.
    if (m || ImprimeDiversos)
        b.Imp(27, 92, v.destino);
    else
        b.Imp(29, 96, v.destino);
    b.Imp(m ? 28 : 30, m ? 40 : 47, v.horaLacre);
    b.Imp(m ? 28 : 30, m ? 96 : 100, v.lacre);
    b.Imp(m ? 29 : 31, m ? 80 : 87, v.vias);
    if (m) b.Normal(32, 25, v.local);
    b.Normal(m ? 32 : 34, m ? 77 : 94, v.dia);
    b.Normal(m ? 32 : 34, m ? 95 : 106, v.mes);
    b.Normal(m ? 32 : 34, m ? 126 : 135, v.ano);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitarioCormeta() {
    // This form has one set of positions, so v.m is read and not used. Weight and quantity are not
    // printed here either, although Le has prepared them.
    const Valores v = Le(*this, core::Date());
    Bloco b(*this);
    b.Imp(38, 25, v.notas);
    b.Imp(38, 83, v.serie);
    b.Imp(38, 135, v.temperatura);
    b.Imp(41, 34, b.Campo("PONTO_EMBARQUE"));
    b.Imp(41, 101, b.Campo("REMETENTE"));
    b.Imp(42, 103, v.consignatario);
    if (v.d) {
        b.Imp(43, 41, "S.I.F. 4382");
        b.Imp(43, 41, contexto_.nomeEmpresa);
    } else {
        b.Imp(43, 41, v.origem);
    }
    b.Imp(43, 100, b.Campo("EMBARCADOR"));
    b.Imp(44, 33, v.transporte);
    b.Imp(44, 98, v.destino);
    b.Imp(45, 48, v.horaLacre);
    b.Imp(46, 30, v.lacre);
    b.Imp(47, 99, v.vias);
    b.Normal(51, 68, v.local);
    b.Normal(51, 114, v.dia);
    b.Normal(51, 125, v.mes);
    b.Normal(51, 151, v.ano);
}

// The Cormeta guide closes with the certificate's block (its certificate also calls this one
// when its remarks overflow).
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoCormeta() {
    ImprimeTotaisCertificadoSanitarioCormeta();
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoAstrelo() {
    // The Astrelo form carries the note's issue date, not the day it is printed.
    const Valores v = Le(*this, Q_Relatorio->FieldByName("DATA_EMISSAO")->AsDateTime());
    Bloco b(*this);
    b.Imp(24, 25, v.notas);
    b.Imp(24, 55, v.serie);
    b.Imp(24, 71, v.peso);
    b.Imp(24, 89, v.quantidade);
    b.Imp(24, 107, v.temperatura);
    b.Imp(27, 28, b.Campo("PONTO_EMBARQUE"));
    b.Imp(27, 88, b.Campo("REMETENTE"));
    b.Imp(29, 90, b.Campo("EMBARCADOR"));
    const std::string estabelecimento = edtEstabelecimentoOrigem->Text();
    // An establishment typed into the window takes precedence; an empty control falls back to the
    // origin built from the report row and the S.I.F. number.
    b.Imp(29, 36, !estabelecimento.empty() ? estabelecimento : v.origem);
    if (v.d) {
        b.Imp(29, 37, contexto_.cidade);
        b.Imp(29, 103, contexto_.nomeEmpresa);
    }
    b.Imp(28, 26, "ASTRELO - S.I.F.: 6157");
    b.Imp(28, 90, v.consignatario);
    if (v.d) {
        b.Imp(29, 47, "S.I.F. 6157");
        b.Imp(29, 103, contexto_.nomeEmpresa);
    }
    // The transport text starts at column 39 when the company's data are printed and at column 27
    // when they are not.
    b.Imp(30, v.d ? 39 : 27, v.transporte);
    b.Imp(30, 87, v.destino);
    b.Imp(31, 38, v.horaLacre);
    b.Imp(31, 89, v.lacre);
    b.Imp(32, 78, v.vias);
    b.Normal(35, 28, v.local);
    b.Normal(35, 73, v.dia);
    b.Normal(35, 96, v.mes);
    b.Normal(35, 121, v.ano);
}
