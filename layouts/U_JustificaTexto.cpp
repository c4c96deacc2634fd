#include "layouts/U_JustificaTexto.h"

#include <algorithm>

namespace zelta {

QString JustificaTexto(const QString& texto, int largura) {
    const int tamanho = int(texto.size());
    if (tamanho >= largura) return texto.left(std::max(largura, 0));
    if (!texto.contains(u' ')) return texto;
    QString resultado = texto;
    int posicao = 0; // 0-based start of the piece searched for the next blank
    for (int falta = largura - tamanho; falta > 0; --falta) {
        // 1-based place of the blank within the piece, 0 when there is none.
        const int branco = int(resultado.mid(posicao, tamanho).indexOf(u' ')) + 1;
        resultado.insert(std::min(posicao + branco, int(resultado.size())), u' ');
        posicao += branco + 1;
    }
    return resultado;
}

} // namespace zelta
