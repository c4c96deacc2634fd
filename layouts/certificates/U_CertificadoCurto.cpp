#include "layouts/certificates/U_CertificadoCurto.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/LayoutKit.h"
#include "platform/core/Exception.h"

namespace zelta::layouts {

namespace {

QString campo(db::DataSet& q, const char* nome) { return q.fieldByName(QString::fromLatin1(nome)).asString(); }

QString aparado(const QString& texto) {
    qsizetype i = 0, f = texto.size();
    while (i < f && (texto[i].isSpace() || texto[i].unicode() < 32))
        ++i;
    while (f > i && (texto[f - 1].isSpace() || texto[f - 1].unicode() < 32))
        --f;
    return texto.mid(i, f - i);
}

} // namespace

void DialogoCertificado::VerificaDiversos() {
    db::DataSet& q = relatorio();
    if (!q.eof()) {
        Consignatario_Fim = campo(q, "CONSIGNATARIO");
        Destino_Fim = campo(q, "DESTINO");
    }
    if (ChecouDiversos)
        return;
    ImprimeDiversos = Consignatario_Fim != Consignatario_Ini && Destino_Fim != Destino_Ini;
    ChecouDiversos = true;
}

QString DialogoCertificado::RemoveChar(const QString& texto) {
    QString r = texto;
    for (QChar& c : r)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    return r;
}

ImpressaoCertificadoCurta::ImpressaoCertificadoCurta(DialogoCertificado& dialogo, const MembroCertificadoCurto& membro)
    : d_(dialogo), m_(membro), atual_(membro.T), ultima_(membro.T) {
    if (m_.N <= 0 || m_.W < 0)
        throw Exception(QStringLiteral("Geometria de certificado inválida: %1 itens por página.").arg(m_.N));
}

void ImpressaoCertificadoCurta::imprime(int linha, int coluna, const QString& texto, print::Fontes fontes) {
    d_.impressora().ImpF(linha, m_.off + coluna, texto, fontes);
}

void ImpressaoCertificadoCurta::quebra(bool continua) {
    if (m_.fimPagina)
        m_.fimPagina(d_);
    atual_ = m_.T;
    if (continua)
        imprime(ultima_, m_.colContinua, QStringLiteral("CONTINUA..."));
    d_.impressora().Novapagina();
    peso_ = 0;
    quantidade_ = 0;
}

void ImpressaoCertificadoCurta::itens() {
    db::DataSet& q = d_.relatorio();
    q.first();
    const QString consignatario = q.eof() ? QString() : campo(q, "CONSIGNATARIO");
    const QString destino = q.eof() ? QString() : campo(q, "DESTINO");
    // Each print decides "DIVERSOS" for itself, not once in the dialog's life.
    d_.ChecouDiversos = false;
    d_.ImprimeDiversos = false;
    while (!q.eof()) {
        if (cheia())
            quebra(true);
        const double peso = q.fieldByName(QStringLiteral("PESO")).asFloat();
        const double quantidade = q.fieldByName(QStringLiteral("QUANTIDADE")).asFloat();
        imprime(atual_, m_.colDescricao, campo(q, "DESCRICAO"));
        imprime(atual_, m_.colPeso, zelta::AlinhaDireita(Picture(QStringLiteral("#,##0.000"), peso), 15));
        imprime(atual_, m_.colQuantidade, zelta::AlinhaDireita(Picture(QStringLiteral("#,##0.00"), quantidade), 10));
        imprime(atual_, m_.colNatureza, campo(q, "NATUREZA_VOLUME"));
        quantidade_ += quantidade;
        peso_ += peso;
        q.next();
        ultima_ = atual_++;
        d_.Consignatario_Ini = consignatario;
        d_.Destino_Ini = destino;
        d_.Total_Quantidade = quantidade_;
        d_.Total_Peso = peso_;
        d_.VerificaDiversos();
    }
}

void ImpressaoCertificadoCurta::notasEstiloA() {
    const QString texto = d_.memo();
    if (d_.linhasMemo() >= 1 || !cheia()) {
        if (cheia())
            quebra(true);
        if (atual_ != m_.T)
            d_.impressora().ImpF(atual_++, m_.off + m_.colAsteriscos, QString(m_.K, u'*'), print::normal);
    }
    const qsizetype L = aparado(texto).size();
    const struct {
        bool imprime;
        int inicio;
    } partes[] = {{L > 1, 1}, {L >= m_.inicio2 && m_.inicio2 > 0, m_.inicio2}, {L >= m_.inicio3 && m_.inicio3 > 0, m_.inicio3}};
    for (const auto& p : partes) {
        if (!p.imprime)
            continue;
        if (cheia())
            quebra(true);
        imprime(atual_++, m_.colNotas, DialogoCertificado::RemoveChar(texto.mid(p.inicio - 1, m_.W).trimmed()));
    }
}

void ImpressaoCertificadoCurta::notasEstiloB() {
    if (d_.linhasMemo() >= 1 && cheia())
        quebra(true);
    QString notas = zelta::TextoEmUmaLinha(aparado(d_.memo())).trimmed();
    if (!notas.isEmpty())
        notas.prepend(QStringLiteral("OBS: "));
    if (m_.W <= 0)
        return;
    while (!notas.isEmpty()) {
        if (cheia())
            quebra(false);
        QString parte = notas.left(m_.W);
        notas.remove(0, m_.W);
        parte += QString(m_.W - parte.size(), u'*');
        imprime(atual_++, m_.colNotas, parte);
    }
    while (!cheia())
        imprime(atual_++, m_.colNotas, QString(m_.W, u'*'));
}

void ImpressaoCertificadoCurta::fim() {
    if (m_.fimPagina)
        m_.fimPagina(d_);
}

} // namespace zelta::layouts
