#pragma once
// The standalone forms whose items go on over further forms ("A TRANSPORTAR" at the foot
// of a full item area, "DE TRANSPORTE" at the top of the next, asterisks in the boxes of
// the form that goes on) and whose invoices take the company's next number when they
// print: nelpora, its north plant and fendrix. The owner's print dialog confirms the run;
// no set-up; the job keeps its line spacing. Each form is its field map.
//
// With `controla_formulario` 0 an invoice not printed yet draws its number under the
// sequence's lock when the job prints (read ahead when only shown); otherwise, or printed
// already, it keeps its own. It is recorded ('I', its number, its titles, the series)
// only once the job printed.
#include <string>
#include <vector>

#include "layouts/kit/Transporte.h"
#include "layouts/nota_avulsa/Avulsa.h"

namespace layouts::avulsa {

// A field's place and font (0: the job's current font).
struct TLugar {
    int linha = 0, coluna = 0;
    print::TTipoFonte fonte = 0;
};

struct TMapaTransportada {
    std::string nome;
    TGeometria geometria;  // its line spacing is the job's
    // Header (every form of the invoice).
    TLugar xx, numero, natureza, codigoNatureza, cliente, documento, emissao, endereco, bairro, cep, saida, hora,
        cidade, fone, uf, inscricao;
    int larguraNatureza;
    bool codigoNaNatureza;       // "code-description" in the nature's box
    bool enderecoPropriedade;    // the rural property's description and district as the address
    bool numeroSeisDigitos;      // a longer number prints its last six digits
    // Items.
    int primeiraLinha;  // the first item's row
    int codigo, descricao, situacao, unidade, quantidade, peso, unitario, total, icms;
    print::TTipoFonte fonteItem;
    const char* mascaraPeso;
    TRegraTransporte transporte;  // its marks: the asterisks of a form that goes on
    TLugar numeroRodape;
    // Closing blocks on the last form.
    TLugar observacao;  // pieces of 90, at most 4
    TMapaTotais totais;
    print::TTipoFonte fonteTotais;
    TLugar razao, tipoFrete, placa, cgc, enderecoTransp, cidadeTransp, ufTransp, inscricaoTransp, volumes, especie,
        bruto, liquido;
    int larguraCidadeTransp;  // 0: whole
    TLugar adicionais;        // pieces of 42, at most 4
};

// Asterisk runs ("******") at each (row, column, count).
struct TAsteriscos {
    int linha, coluna, n;
};
std::vector<TMarcaTransporte> Asteriscos(const std::vector<TAsteriscos>& a);

// The form's fields, as the load checks them.
std::vector<TCampo> CamposTransportada(const TMapaTransportada& m);

// The whole run of key 0 on the form.
void ImprimeTransportadas(ui::Component* owner, print::TRDprint* job, const TMapaTransportada& m);

// The number as the form's box prints it.
std::string NumeroTransportada(std::int64_t numero, bool seisDigitos);

}  // namespace layouts::avulsa
