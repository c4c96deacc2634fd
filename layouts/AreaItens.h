#pragma once
// The item areas of a form: the refusing one, and the continuing one with its
// carried texts and page count.
#include "platform/core/Decimal.h"
#include "platform/print/RDprint.h"

#include <QString>

#include <functional>
#include <vector>

namespace zelta::layouts {

// --- Item areas -----------------------------------------------------------------

// The refusing area: more rows than fit show the system's message and end the
// run with the silent abort.
void VerificaCapacidade(int linhasUsadas, int capacidade, const QString& mensagem);

// The continuing area: at most R rows on the first page and, once a total was
// brought forward, R-1 on each further page, whose first line carries it.
// The planner says, row by row, what the member prints around it.
struct PassoContinuacao {
    enum Tipo { TransporteEntrada, Item, TransporteSaida, RodapeContinuacao } tipo;
    int item = -1;       // Item: the row's index
    int folha = 0;       // RodapeContinuacao: the page number F
    int folhas = 0;      // RodapeContinuacao: the page count P
    core::Decimal total; // carried total at that point
};
std::vector<PassoContinuacao> PlanoContinuacao(const std::vector<core::Decimal>& totais, int R);
// The same when only `contados` of the rows count towards the pages (the
// others print but are left out of the page count P and of the test N > R).
std::vector<PassoContinuacao> PlanoContinuacao(const std::vector<core::Decimal>& totais, int R, int contados);

// A member's continuing item area: R, the line the item counter starts from
// (the first row prints on the line after it), and the carry texts, each
// followed by the carried total in its picture.
struct AreaContinua {
    int R = 0;
    int linhaInicial = 0;
    QString textoSaida;
    int colunaSaida = 0;
    QString mascaraSaida;
    QString textoEntrada;
    int colunaEntrada = 0;
    QString mascaraEntrada;
};
struct ResultadoAreaContinua {
    int linha = 0;  // the item counter after the last row
    int folhas = 1; // pages made; the last page's footer prints "Folha P / P" when above 1
};
// Prints the rows through the member's callbacks: each row on its line, the
// carry texts, and at each break the continuation footer, Novapagina and the
// header again.
ResultadoAreaContinua ImprimeAreaContinua(print::RDprint& impressora, const AreaContinua& area,
                                          const std::vector<core::Decimal>& totais,
                                          const std::function<void(int item, int linha)>& imprimeItem,
                                          const std::function<void(int folha, int folhas)>& rodapeContinuacao,
                                          const std::function<void()>& cabecalho);
// As above, for rows that may take several lines: the row printer starts on
// `linha` and leaves it on the last line it used. `contados` rows count
// towards the pages (see PlanoContinuacao).
ResultadoAreaContinua ImprimeAreaContinuaLinhas(print::RDprint& impressora, const AreaContinua& area,
                                                const std::vector<core::Decimal>& totais, int contados,
                                                const std::function<void(int item, int& linha)>& imprimeItem,
                                                const std::function<void(int folha, int folhas)>& rodapeContinuacao,
                                                const std::function<void()>& cabecalho);
// "Folha 01 / 02" (both numbers in "00").
QString TextoFolha(int folha, int folhas);
// The page count P of N rows at R a page (0 for no rows).
int PaginasContinuacao(int N, int R);
} // namespace zelta::layouts
