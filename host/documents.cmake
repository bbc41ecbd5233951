# Sources of this part of the host are listed here.
