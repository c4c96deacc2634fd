// Bank 104's file routines: the layout of a remittance follows the
// component's choice, the layout of a return the length of its first line.
#include "bankslip/qsCob104_p.h"

#include "platform/core/Exception.h"

namespace zelta {

namespace caixa {

QString Inscricao400(TTipoInscricao ATipo) {
    switch (ATipo) {
    case tiPessoaFisica: return QStringLiteral("01");
    case tiPessoaJuridica: return QStringLiteral("02");
    case tiOutro: break;
    }
    return QStringLiteral("03");
}

TTipoInscricao InscricaoLida(const QString& ACodigo, const char* AFisica, const char* AJuridica) {
    if (ACodigo == QLatin1String(AFisica))
        return tiPessoaFisica;
    if (ACodigo == QLatin1String(AJuridica))
        return tiPessoaJuridica;
    return tiOutro;
}

} // namespace caixa

TqsArquivosBanco ArquivosBanco104() {
    auto remessa = [](TqsCobranca& c, QStringList& r) {
        switch (c.LayoutArquivo) {
        case laCNAB240: return caixa::GerarRemessa240(c, r);
        case laCNAB400: return caixa::GerarRemessa400(c, r);
        case laOutro: break;
        }
        return false;
    };
    auto retorno = [](TqsCobranca& c, const QStringList& r) {
        c.Titulos.Clear();
        if (r.isEmpty())
            throw Exception(QStringLiteral("O retorno está vazio. Não há dados para processar"));
        switch (r.first().size()) {
        case 240:
            c.LayoutArquivo = laCNAB240;
            return caixa::LerRetorno240(c, r);
        case 400:
            c.LayoutArquivo = laCNAB400;
            return caixa::LerRetorno400(c, r);
        default:
            c.LayoutArquivo = laOutro;
            throw Exception(QStringLiteral("Tamanho de registro inválido: %1").arg(r.first().size()));
        }
    };
    return {remessa, retorno};
}

} // namespace zelta
