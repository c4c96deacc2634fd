// The collection component: remittance files written and return files read
// through the rules of the titles' bank.
#include "bankslip/qsCobCNAB_p.h"
#include "bankslip/qsCobRegras.h"
#include "bankslip/qsCobranca.h"

#include "platform/core/FileErrorText.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/core/TextEncoding.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace zelta {

namespace {

// A return file is a few thousand lines of 240 or 400 characters; anything
// far larger is not one, and is not read into memory.
constexpr qint64 kTamanhoMaximoRetorno = 64 * 1024 * 1024;

const TqsRegraBanco& regraDoBanco(const QString& codigo) {
    const TqsRegraBanco* regra = TqsRegistroBancos::Padrao().Buscar(codigo);
    if (!regra)
        throw Exception(
            QStringLiteral("Processamento de arquivos remessa / retorno para o banco %1 não está disponível").arg(codigo));
    return *regra;
}

// The lines of a file's text: CR, LF and CR LF all end a line; a line end at
// the very end opens no further line.
QStringList linhas(const QString& texto) {
    QStringList r;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c != u'\r' && c != u'\n')
            continue;
        r << texto.mid(inicio, i - inicio);
        if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        r << texto.mid(inicio);
    return r;
}

// A byte-order mark chooses UTF-8 or UTF-16; files without one are in the ANSI code page.
QString decodificar(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return core::decode(bytes, core::Encoding::Utf8);
    if (bytes.startsWith("\xFF\xFE"))
        return core::decode(bytes, core::Encoding::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return core::decode(bytes, core::Encoding::Utf16BE);
    return core::fromWindows1252(bytes);
}

} // namespace

TqsCobranca::TqsCobranca(QObject* AOwner) : QObject(AOwner) {}

TqsCobranca::~TqsCobranca() = default;

bool TqsCobranca::GerarRemessa() {
    if (Titulos.Count() == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    QStringList remessa;
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
        TipoMovimento = tmRemessa;
    const QString codigo = FormatarNumero(Titulos.Items(0)->Cedente.ContaBancaria.Banco.Codigo(), 3);
    const TqsRegraBanco& regra = regraDoBanco(codigo);
    if (!regra.GerarRemessa)
        throw Exception(QStringLiteral("A geração de arquivo remessa para o banco %1 não está disponível").arg(codigo));
    if (!regra.GerarRemessa(*this, remessa))
        return false;

    QByteArray bytes;
    for (const QString& linha : remessa)
        bytes += core::toWindows1252(linha) + "\r\n";
    // A failed write leaves the old file, never half of the new one.
    core::writeFileWhole(NomeArquivo, bytes);
    return true;
}

bool TqsCobranca::LerRetorno() {
    Titulos.Clear();
    Avisos.clear();
    const QFileInfo info(NomeArquivo);
    if (NomeArquivo.isEmpty() || !info.exists() || info.isDir())
        throw Exception(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    const QString grandeDemais =
        QStringLiteral("O arquivo %1 é grande demais para um arquivo de retorno de cobrança").arg(NomeArquivo);
    if (info.size() > kTamanhoMaximoRetorno)
        throw Exception(grandeDemais);
    QFile arquivo(NomeArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(NomeArquivo, core::fileErrorText(arquivo)));
    // Read piece by piece: the buffer grows with what the file holds, not
    // with the largest file accepted (the file may also grow while read).
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min<qint64>(info.size(), kTamanhoMaximoRetorno)) + 1);
    while (!arquivo.atEnd()) {
        const QByteArray parte = arquivo.read(64 * 1024);
        if (parte.isEmpty())
            break;
        bytes += parte;
        if (bytes.size() > kTamanhoMaximoRetorno)
            throw Exception(grandeDemais);
    }
    const QStringList retorno = linhas(decodificar(bytes));
    const qsizetype preenchidas = std::count_if(retorno.cbegin(), retorno.cend(),
                                                [](const QString& l) { return !cnab::LinhaEmBranco(l); });
    if (preenchidas == 0) {
        Avisos << QStringLiteral("O arquivo %1 está vazio: não traz nenhum registro. Nada foi lido.").arg(NomeArquivo);
        return false;
    }
    if (preenchidas < 3) {
        Avisos << QStringLiteral("O arquivo %1 tem %2 linha(s): um arquivo de retorno tem ao menos o header, um "
                                 "registro de detalhe e o trailer. Nada foi lido.")
                      .arg(NomeArquivo)
                      .arg(preenchidas);
        return false;
    }
    cnab::RecusarCaracteresDeControle(retorno);

    const QString& primeira = retorno.first();
    QString codigo;
    if (primeira.size() == 240) {
        LayoutArquivo = laCNAB240;
        if (primeira[142] != u'2')
            throw Exception(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        codigo = primeira.left(3);
    } else if (primeira.size() == 400) {
        LayoutArquivo = laCNAB400;
        if (!primeira.startsWith(QLatin1String("02RETORNO01COBRANCA")))
            throw Exception(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        codigo = primeira.mid(76, 3);
    } else {
        LayoutArquivo = laOutro;
        throw Exception(NomeArquivo +
                        QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }
    TipoMovimento = tmRetorno;
    const TqsRegraBanco& regra = regraDoBanco(codigo);
    if (!regra.LerRetorno)
        throw Exception(QStringLiteral("O processamento de arquivo retorno do banco %1 não está disponível").arg(codigo));
    // What the bank's routine answers does not matter (banks without return
    // routines answer false and read nothing); what it noticed does.
    try {
        regra.LerRetorno(*this, retorno);
    } catch (...) {
        // Half a file is worse than none: a caller could take it for all.
        Titulos.Clear();
        throw;
    }
    return Avisos.isEmpty();
}

} // namespace zelta
