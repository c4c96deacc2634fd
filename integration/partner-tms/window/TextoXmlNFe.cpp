#include "integration/partner-tms/window/TextoXmlNFe.h"

#include <QStringDecoder>

namespace zelta::multicte {

namespace {

// The encoding named by an XML declaration at the very start, empty when none.
QByteArray codificacaoDeclarada(const QByteArray& arquivo) {
    qsizetype inicio = arquivo.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (arquivo.mid(inicio, 5) != "<?xml") return {};
    const qsizetype fim = arquivo.indexOf("?>", inicio);
    if (fim < 0) return {};
    const QByteArray declaracao = arquivo.mid(inicio, fim - inicio);
    const qsizetype p = declaracao.indexOf("encoding");
    if (p < 0) return {};
    qsizetype i = p + 8;
    while (i < declaracao.size() && (declaracao[i] == ' ' || declaracao[i] == '=')) ++i;
    if (i >= declaracao.size() || (declaracao[i] != '"' && declaracao[i] != '\'')) return {};
    const char aspas = declaracao[i];
    const qsizetype f = declaracao.indexOf(aspas, i + 1);
    if (f < 0) return {};
    return declaracao.mid(i + 1, f - i - 1).trimmed().toLower();
}

} // namespace

QString textoXmlNFe(const QByteArray& arquivo) {
    const QByteArray nome = codificacaoDeclarada(arquivo);
    QStringConverter::Encoding e = QStringConverter::Utf8;
    if (nome == "iso-8859-1" || nome == "latin1" || nome == "latin-1" || nome == "windows-1252" || nome == "cp1252")
        e = QStringConverter::Latin1;
    else if (const auto conhecida = QStringConverter::encodingForName(nome.constData()); conhecida && !nome.isEmpty())
        e = *conhecida;
    QStringDecoder decodificador(e, QStringDecoder::Flag::Stateless);
    return decodificador.decode(arquivo);
}

} // namespace zelta::multicte
