#pragma once
// A member's page set-up and its position tables as rows of data: where each
// text prints, in which steps it is formatted and on which condition.
#include "platform/print/RDprint.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace zelta::layouts {

// --- Page set-up ----------------------------------------------------------------

// What a member writes on the printer component before Abrir; unset fields
// keep the component's value.
struct PaginaLayout {
    int linhas = 0;
    int colunas = 0;
    std::optional<print::TamanhoLPP> lpp;
    std::optional<print::TamanhoFonte> fonte;
    std::optional<bool> spooler;
};
void AplicaPagina(print::RDprint& impressora, const PaginaLayout& pagina);

// --- Position tables ------------------------------------------------------------

// One format step; steps apply left to right.
struct Passo {
    enum Tipo {
        Primeiros,
        Mascara,
        AlinhaDireita,
        PadLeft,
        AlinhaEsquerda,
        RemoveAcentos,
        SoPositivo,
        Cnpj,
        Cpf,
        DocumentoPorTamanho,
        Prefixo
    };
    Tipo tipo;
    int largura = 0;
    QString mascara;
};
inline Passo primeiros(int n) { return {Passo::Primeiros, n, {}}; }
inline Passo mascara(const char* m) { return {Passo::Mascara, 0, QString::fromLatin1(m)}; }
inline Passo alinhaDireita(int n) { return {Passo::AlinhaDireita, n, {}}; }
inline Passo padLeft(int n) { return {Passo::PadLeft, n, {}}; }
inline Passo alinhaEsquerda(int n) { return {Passo::AlinhaEsquerda, n, {}}; }
inline Passo removeAcentos() { return {Passo::RemoveAcentos, 0, {}}; }
// Nothing at all unless the value is greater than zero.
inline Passo soPositivo() { return {Passo::SoPositivo, 0, {}}; }
inline Passo cnpj() { return {Passo::Cnpj, 0, {}}; }
inline Passo cpf() { return {Passo::Cpf, 0, {}}; }
inline Passo documentoPorTamanho() { return {Passo::DocumentoPorTamanho, 0, {}}; }
// The text before the value; nothing at all when the value is empty.
inline Passo prefixo(const char* t) { return {Passo::Prefixo, 0, QString::fromUtf8(t)}; }

// One row of a member's position table. `conteudo` is a column name, or a
// literal when it starts with a double quote ("\"XX\""). `relativa` lines
// count from the block's running line L (0 is L, 1 is L+1). `quando` names a
// condition of the member ("a+b": both, "!a": not a); empty means always.
struct Posicao {
    int linha;
    int coluna;
    QString conteudo;
    std::vector<Passo> formato = {};
    print::Fontes fontes = {};
    QString quando = {};
    bool relativa = false;
    // A name in the form's last cell of its line: what the sheet holds from
    // the column to its right edge prints, the rest would fall off the paper.
    bool ateBorda = false;
};

using FonteDados = std::function<QVariant(const QString& coluna)>;
using Condicoes = QHash<QString, std::function<bool()>>;
// Whether `quando` holds: "a+b" every named condition, "!a" not a; empty:
// always. A condition the member does not define is an error of the member.
bool CondicaoVale(const Condicoes& condicoes, const QString& quando);

// The text a row prints for the current data (the steps applied).
QString TextoPosicao(const Posicao& p, const FonteDados& dados);
QString AplicaFormato(const QVariant& valor, const std::vector<Passo>& formato);
// The characters of a text that fit the printer's page from the column to its
// right edge, in the text's pitch.
QString CabeAteBorda(const print::RDprint& impressora, int coluna, const QString& texto, print::Fontes fontes);
// Whether a position names a party of a certificate or guide (sender,
// consignee, shipper) or its destination: on those forms they stand in the
// last cell of their line, so a long one prints up to the sheet's edge
// (`ateBorda`) instead of falling off the paper.
bool PosicaoDeParte(const QString& conteudo);
// Prints every row whose condition holds; `L` is the running line of relative rows.
// A condition the member does not define is an error of the member.
void ImprimeMapa(print::RDprint& impressora, std::span<const Posicao> mapa, const FonteDados& dados, int L = 0,
                 const Condicoes& condicoes = {});
// The columns a grid needs so that every position of the tables reaches the
// page: the declared count or the furthest column a table names (a literal's
// last character, each as wide as its pitch makes it on a page of `pitch`).
int ColunasNecessarias(int declaradas, std::initializer_list<std::span<const Posicao>> mapas,
                       print::TamanhoFonte pitch = print::S10cpp);
// The lines a grid needs so that every fixed row of the tables reaches the
// page: the declared count or the furthest row a table names.
int LinhasNecessarias(int declaradas, std::initializer_list<std::span<const Posicao>> mapas);
// The columns a page needs so that every text the map prints for the data
// reaches it whole: the declared count or the furthest column such a text
// reaches in its pitch on a page of `pitch`. Rows that stop at the paper's
// edge (`ateBorda`), rows whose condition does not hold and empty texts take
// no room.
int ColunasDosTextos(int declaradas, std::span<const Posicao> mapa, const FonteDados& dados,
                     print::TamanhoFonte pitch = print::S10cpp, const Condicoes& condicoes = {});

// Where a form's own positions overlap on a line, the later text wins, as it
// does on the firm's pre-printed form. A member lists each such case, so that
// a firm's form can be checked against the list.
struct SobreposicaoConhecida {
    const char* bloco;  // the block (or band) of the line
    int linha;          // the line, 0 for every line of a band
    int coluna;         // the first column the later text covers
    const char* efeito; // what the page shows, e.g. CFOP 5101 as "510"
};

// The rows of the maps one after another, as one map: a page's boxes and its
// foot voided together, a header in two parts printed again.
std::vector<Posicao> MapasJuntos(std::initializer_list<std::span<const Posicao>> mapas);
// A firm's sheet written once, as one family fills it: its rows with each of
// the sheet's names the family reads under a column of its own renamed
// (`colunas`: the sheet's name, then the family's). A name the sheet does not
// print is a fault of the family's map, refused (Exception) when it is built.
std::vector<Posicao> MapaDaFamilia(std::span<const Posicao> folha,
                                   std::initializer_list<std::pair<const char*, const char*>> colunas);
} // namespace zelta::layouts
